// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Like controls that share one name, addressed by a 16-bit index.
#pragma once

#include "error.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

//! An index with no element raises Error::NoSuchElement.
template <class T>
class ControlArray
{
public:
    ControlArray() = default;

    //! Makes \a control the element \a index.
    void place(std::int16_t index, T &control)
    {
        if (index >= size())
            m_elements.resize(std::size_t(index) + 1, nullptr);
        m_elements[std::size_t(index)] = &control;
    }
    int size() const { return int(m_elements.size()); }

    T &operator()(std::int16_t index) const
    {
        if (index < 0 || index >= size() || !m_elements[std::size_t(index)])
            throw Error(Error::NoSuchElement,
                        "Control array element '" + std::to_string(index) + "' doesn't exist");
        return *m_elements[std::size_t(index)];
    }

private:
    std::vector<T *> m_elements;
};

} // namespace tk
