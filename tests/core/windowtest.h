// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core's window tests in GoogleTest: the test window (testform.h) on the
// tests' platform, failing the test on what nobody expects.
#pragma once

#include "testform.h"
#include "testplatform.h"

#include "toolkit/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing {

/*!
    The test window loaded and shown on the tests' platform. A handler's
    error report fails the test unless the test expects errors.
*/
class WindowTest : public ::testing::Test
{
protected:
    static constexpr tk::StringView ProgramName = u"Тест";

    void SetUp() override
    {
        platform.unexpected = [](const std::string &what) { ADD_FAILURE() << what; };
        program.errorSink = [this](const std::string &line) {
            if (expectErrors)
                errors.push_back(line);
            else
                ADD_FAILURE() << "handler error: " << line;
        };
        form.show();
        ASSERT_TRUE(form.isLoaded());
    }
    void TearDown() override
    {
        EXPECT_FALSE(bool(platform.answerMessageBox)) << "an expected message box never showed";
    }
    //! Runs \a body as a handler of the window.
    void handle(const std::function<void()> &body) { form.window()->dispatch(u"test", body); }

    TestPlatform platform;
    tk::Program program { platform, tk::Units(15), ProgramName };
    TestForm form { program };
    bool expectErrors = false;
    std::vector<std::string> errors;
};

} // namespace testing
