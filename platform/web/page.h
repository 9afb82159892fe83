// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web platform (library.js): what the C++ side asks
// of the browser. Texts go across as UTF-16 code units and a length, pixels
// as the address of a picture's memory in the module's heap; a window, a
// timer or the platform is named by its own address, which the page hands
// back with every event.
#pragma once

#include <cstdint>

extern "C" {

// The window at address self: the game window is the page (main != 0),
// another a window inside it, centred (centred != 0) or at x, y.
void zigun_page_window_create(const void *self, int main, const char16_t *caption, int captionLength,
                              int x, int y, int width, int height, int centred);
void zigun_page_window_destroy(const void *self);
//! Puts width x height pixels in canvas order (canvaspixels.h), row after row, at x, y.
void zigun_page_window_put(const void *self, const std::uint32_t *pixels, int x, int y, int width,
                           int height);
void zigun_page_window_show(const void *self);
void zigun_page_window_hide(const void *self);
int zigun_page_window_frame_height(const void *self);
void zigun_page_window_set_client_height(const void *self, int height);
//! The pointer over the window: a pointer picture and its hotspot; an empty name for the arrow.
void zigun_page_window_set_pointer(const void *self, const char16_t *picture, int length, int hotX,
                                   int hotY);
void zigun_page_window_set_tooltip(const void *self, const char16_t *text, int length);
//! The window asks to be painted at the next frame.
void zigun_page_window_request_paint(const void *self);

//! A read-only or editable text box in window self: returns its number.
int zigun_page_textbox_create(const void *window, int x, int y, int width, int height,
                              int verticalBar, int horizontalBar, int locked);
void zigun_page_textbox_destroy(int box);
void zigun_page_textbox_set_text(int box, const char16_t *text, int length);
int zigun_page_textbox_length(int box);
//! Copies the text, line breaks as CR LF, into at least length() code units at out.
void zigun_page_textbox_text(int box, char16_t *out);

//! Ticks the timer at self every interval ms: returns its number.
int zigun_page_timer_start(const void *self, int intervalMs);
void zigun_page_timer_stop(int timer);
//! Runs the platform's next posted task once the event now handled is over.
void zigun_page_post(const void *platform);

//! Opens the modal message box; zigun_page_message_box_open() says when it is gone.
void zigun_page_message_box(const char16_t *prompt, int promptLength, const char16_t *title,
                            int titleLength);
int zigun_page_message_box_open();
int zigun_page_open_link(const char16_t *url, int length);

//! A resource's bytes: its length (-1: none), then a copy.
int zigun_page_resource_length(const char16_t *name, int length);
void zigun_page_resource_copy(const char16_t *name, int length, char *out);
//! A picture resource decoded by the browser: 1 ready, 0 still decoding, -1 none or broken.
int zigun_page_picture_state(const char16_t *name, int length);
int zigun_page_picture_width(const char16_t *name, int length);
int zigun_page_picture_height(const char16_t *name, int length);
//! Copies the decoded pixels, 0xFFRRGGBB, rows top first.
void zigun_page_picture_copy(const char16_t *name, int length, std::uint32_t *out);

// Text in the CSS font given as a UTF-8 string ("italic 700 24px 'Liberation Serif'").
double zigun_page_text_advance(const char *font, const char16_t *text, int length);
//! Font ascent and descent in whole pixels, packed as ascent << 16 | descent.
int zigun_page_font_extent(const char *font);
//! Draws a line of text with its baseline's left end at x, y into width x
//! height pixels in canvas order, over what they show.
void zigun_page_text_draw(std::uint32_t *pixels, int width, int height, int x, int y,
                          const char *font, const char16_t *text, int length, std::uint32_t colour,
                          int underline, int strikeOut);

} // extern "C"
