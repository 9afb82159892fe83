// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The functions page.h declares, handed to the page's own code (page.js,
// the global zigunPage) with the module, so that they read and write the
// module's heap.
mergeInto(LibraryManager.library, {
  zigun_page_window_create: function (self, main, caption, length, x, y, width, height, centred) {
    zigunPage.createWindow(Module, self, main, caption, length, x, y, width, height, centred);
  },
  zigun_page_window_destroy: function (self) { zigunPage.destroyWindow(self); },
  zigun_page_window_put: function (self, pixels, x, y, width, height) {
    zigunPage.put(Module, self, pixels, x, y, width, height);
  },
  zigun_page_window_show: function (self) { zigunPage.showWindow(self); },
  zigun_page_window_hide: function (self) { zigunPage.hideWindow(self); },
  zigun_page_window_frame_height: function (self) { return zigunPage.frameHeight(self); },
  zigun_page_window_set_client_height: function (self, height) {
    zigunPage.setClientHeight(self, height);
  },
  zigun_page_window_set_pointer: function (self, picture, length, hotX, hotY) {
    zigunPage.setPointer(Module, self, picture, length, hotX, hotY);
  },
  zigun_page_window_set_tooltip: function (self, text, length) {
    zigunPage.setToolTip(Module, self, text, length);
  },
  zigun_page_window_request_paint: function (self) { zigunPage.requestPaint(Module, self); },
  zigun_page_textbox_create: function (window, x, y, width, height, vertical, horizontal, locked) {
    return zigunPage.createTextBox(window, x, y, width, height, vertical, horizontal, locked);
  },
  zigun_page_textbox_destroy: function (box) { zigunPage.destroyTextBox(box); },
  zigun_page_textbox_set_text: function (box, text, length) {
    zigunPage.setText(Module, box, text, length);
  },
  zigun_page_textbox_length: function (box) { return zigunPage.textLength(box); },
  zigun_page_textbox_text: function (box, out) { zigunPage.copyText(Module, box, out); },
  zigun_page_timer_start: function (self, interval) {
    return zigunPage.startTimer(Module, self, interval);
  },
  zigun_page_timer_stop: function (timer) { zigunPage.stopTimer(timer); },
  zigun_page_post: function (platform) { zigunPage.post(Module, platform); },
  zigun_page_message_box: function (prompt, promptLength, title, titleLength) {
    zigunPage.messageBox(Module, prompt, promptLength, title, titleLength);
  },
  zigun_page_message_box_open: function () { return zigunPage.messageBoxOpen() ? 1 : 0; },
  zigun_page_open_link: function (url, length) { return zigunPage.openLink(Module, url, length); },
  zigun_page_resource_length: function (name, length) {
    return zigunPage.resourceLength(Module, name, length);
  },
  zigun_page_resource_copy: function (name, length, out) {
    zigunPage.copyResource(Module, name, length, out);
  },
  zigun_page_picture_state: function (name, length) {
    return zigunPage.pictureState(Module, name, length);
  },
  zigun_page_picture_width: function (name, length) {
    return zigunPage.picture(Module, name, length).width;
  },
  zigun_page_picture_height: function (name, length) {
    return zigunPage.picture(Module, name, length).height;
  },
  zigun_page_picture_copy: function (name, length, out) {
    zigunPage.copyPicture(Module, name, length, out);
  },
  zigun_page_text_advance: function (font, text, length) {
    return zigunPage.textAdvance(Module, font, text, length);
  },
  zigun_page_font_extent: function (font) { return zigunPage.fontExtent(Module, font); },
  zigun_page_text_draw: function (pixels, width, height, x, y, font, text, length, colour,
                                  underline, strikeOut) {
    zigunPage.drawText(Module, pixels, width, height, x, y, font, text, length, colour, underline,
                       strikeOut);
  },
});
