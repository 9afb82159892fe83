// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's run: its windows, its event loop, its error reports.
#include "program.h"

#include "form.h"
#include "window.h"

#include <cstdio>

namespace tk {

// errorSink starts as a writer to standard error that flushes after each line, so a report is
// written out even if the program ends right after it.
Program::Program(Platform &platform, Units units, StringView name)
    : errorSink([](const std::string &line) {
          std::fprintf(stderr, "%s\n", line.c_str());
          std::fflush(stderr);
      }),
      m_platform(platform),
      m_units(units),
      m_name(name)
{
}

Program::~Program() = default;

int Program::run(Form &start)
{
    m_running = true;
    start.show();
    // If showing start loaded no window, there is nothing to wait for, and run returns 0 without
    // entering the event loop.
    const int status = m_loaded > 0 ? m_platform.exec() : 0;
    m_running = false;
    return status;
}

void Program::windowUnloaded()
{
    // The loop is quit only while run is inside it. An unload before run, or after it returns,
    // only lowers the count.
    if (--m_loaded == 0 && m_running)
        m_platform.quit(0);
}

void Program::discard(std::unique_ptr<Window> window)
{
    // Only the first discard since the last clear posts the task; later ones join the same batch.
    // The weak pointer makes a task that runs after this Program is destroyed do nothing.
    if (m_discarded.empty())
        m_platform.post([this, alive = std::weak_ptr<bool>(m_alive)] {
            if (!alive.expired())
                m_discarded.clear();
        });
    m_discarded.push_back(std::move(window));
}

void Program::windowShown(Window &window)
{
    m_lastShown = &window;
    ++m_shows;
}

void Program::windowGone(const Window &window)
{
    if (m_lastShown == &window)
        m_lastShown = nullptr;
}

const Image *Program::picture(StringView name)
{
    // A failed load is cached too, as null, so a missing resource is not read again.
    auto it = m_pictures.find(name);
    if (it == m_pictures.end()) {
        auto image = m_platform.loadPicture(name);
        it = m_pictures.emplace(String(name), image ? std::make_unique<Image>(std::move(*image)) : nullptr)
                     .first;
    }
    return it->second.get();
}

void Program::reportError(StringView handler, const std::string &message)
{
    const std::string report = "error in " + toUtf8(handler) + ": " + message;
    // E.g. the name "Demo" and the handler "Form1.Load" give "Demo: error in Form1.Load: "
    // followed by the message.
    errorSink(m_name.empty() ? report : toUtf8(m_name) + ": " + report);
}

} // namespace tk
