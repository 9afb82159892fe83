// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's design-time list of controls, as a table.
#pragma once

namespace tk {

/*!
    One entry of a window's design-time list, topmost first: a control, or
    a run of elements of one control array from the topmost (\a first) to
    the lowest (\a last). A window creates its controls from the bottom of
    the list up, so that each new control lies above those made before it.
*/
template <class Kind>
struct ListEntry
{
    Kind kind;
    int first = 0;
    int last = 0;
};

} // namespace tk
