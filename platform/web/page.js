// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web platform: the windows, their canvases and
// input, text boxes, timers, the message box, links, resources and text.
// The C++ side calls it through library.js; it hands events back through
// the module's exported zigun_* functions. Windows and timers are named by
// the address of their C++ object.
'use strict';

const zigunPage = (() => {
  const windows = new Map();   // address -> window
  const boxes = new Map();     // number -> <textarea>
  const timers = new Map();    // number -> interval id
  const pictures = new Map();  // resource -> { state, width, height, pixels }
  const textCanvas = document.createElement('canvas');
  const text = textCanvas.getContext('2d', { willReadFrequently: true });
  let nextNumber = 1;
  let topZ = 10;
  let boxOpen = false;
  let firstPut = null;         // when the first pixels were put, for the benchmarks

  // Pointer event kinds, as zigun_window_pointer takes them.
  const Move = 0, Press = 1, DoubleClick = 2, Release = 3;

  function string(module, address, length) {
    return new TextDecoder('utf-16le').decode(module.HEAPU8.slice(address, address + 2 * length));
  }

  function utf8(module, address) {
    let end = address;
    while (module.HEAPU8[end] !== 0) ++end;
    return new TextDecoder().decode(module.HEAPU8.slice(address, end));
  }

  function writeString(module, value, address) {
    for (let i = 0; i < value.length; ++i)
      module.HEAPU16[(address >> 1) + i] = value.charCodeAt(i);
  }

  // Pixels in canvas order (canvaspixels.h) in the module's heap, as ImageData.
  function imageData(module, address, width, height) {
    return new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, address, 4 * width * height),
                         width, height);
  }

  // A picture resource's pixels as the picture holds them, 0xFFRRGGBB.
  function copyPixels(module, image, address) {
    const from = new Uint32Array(image.data.buffer);
    const to = module.HEAPU32;
    for (let i = 0, o = address >> 2; i < from.length; ++i, ++o) {
      const p = from[i];
      to[o] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
    }
  }

  // The pixel of the picture under a pointer event: the canvas's CSS pixels
  // are the picture's, whatever the zoom, and each screen pixel of the
  // canvas shows the picture's pixel its top-left corner lies in.
  function pixelOf(w, event) {
    const r = w.canvas.getBoundingClientRect();
    const sx = w.canvas.width / r.width, sy = w.canvas.height / r.height;
    return [Math.floor((event.clientX - r.left) * sx), Math.floor((event.clientY - r.top) * sy)];
  }

  function buttonsOf(event) {
    return (event.buttons & 1 ? 1 : 0) | (event.buttons & 2 ? 2 : 0) | (event.buttons & 4 ? 4 : 0);
  }

  function shiftOf(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
  }

  function send(w, kind, at, event) {
    if (boxOpen || !windows.has(w.self))
      return;
    w.module._zigun_window_pointer(w.self, kind, at[0], at[1], event ? buttonsOf(event) : 0,
                                   event ? shiftOf(event) : 0);
  }

  function listen(w) {
    const c = w.canvas;
    let down = null;  // where the left button went down, till the mousedown that follows
    c.addEventListener('pointermove', (e) => {
      if (e.pointerType === 'mouse' || e.isPrimary)
        send(w, Move, pixelOf(w, e), e);
    });
    c.addEventListener('pointerdown', (e) => {
      if (e.button !== 0)
        return;
      // Like a press on a desktop window, it holds the pointer till the release.
      c.setPointerCapture(e.pointerId);
      down = pixelOf(w, e);
      if (e.pointerType !== 'mouse')
        send(w, Press, down, e);
    });
    // The browser counts the clicks: the second press of a double click is
    // a double click, not a press, as on the desktop.
    c.addEventListener('mousedown', (e) => {
      if (e.button !== 0 || !down)
        return;
      const at = down;
      down = null;
      send(w, e.detail > 1 && e.detail % 2 === 0 ? DoubleClick : Press, at, e);
    });
    c.addEventListener('pointerup', (e) => {
      if (e.button === 0)
        send(w, Release, pixelOf(w, e), e);
    });
    c.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  function raise(w) {
    w.element.style.zIndex = String(++topZ);
  }

  // A window inside the page: a frame with a title bar and a close box
  // around the client area, which may be dragged by its title bar.
  function makeFrame(w, caption) {
    const frame = document.createElement('div');
    frame.className = 'zigun-window';
    frame.hidden = true;
    const bar = document.createElement('div');
    bar.className = 'zigun-title';
    const title = document.createElement('span');
    title.textContent = caption;
    const close = document.createElement('button');
    close.className = 'zigun-close';
    close.title = 'Закрыть';
    close.textContent = '\u00d7';
    close.addEventListener('click', () => {
      if (!boxOpen && windows.has(w.self))
        w.module._zigun_window_close(w.self);
    });
    bar.append(title, close);
    const client = document.createElement('div');
    client.className = 'zigun-client';
    frame.append(bar, client);
    frame.addEventListener('pointerdown', () => raise(w), true);
    bar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.target === close)
        return;
      const from = [e.clientX - frame.offsetLeft, e.clientY - frame.offsetTop];
      bar.setPointerCapture(e.pointerId);
      const move = (m) => {
        frame.style.left = Math.round(m.clientX - from[0]) + 'px';
        frame.style.top = Math.max(0, Math.round(m.clientY - from[1])) + 'px';
      };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', () => bar.removeEventListener('pointermove', move),
                           { once: true });
    });
    document.body.append(frame);
    w.element = frame;
    w.client = client;
  }

  // The window's frame centred in the page's viewport, on whole pixels.
  function centre(w) {
    const f = w.element;
    f.style.left = Math.max(0, Math.round((document.documentElement.clientWidth - f.offsetWidth) / 2)) + 'px';
    f.style.top = Math.max(0, Math.round((document.documentElement.clientHeight - f.offsetHeight) / 2)) + 'px';
  }

  // While the message box is open a press anywhere but on its OK (the
  // page behind the box is the box's backdrop) neither reaches the page nor
  // takes the focus from OK, as on the desktop.
  for (const type of ['pointerdown', 'mousedown', 'click', 'dblclick']) {
    addEventListener(type, (e) => {
      const ok = document.querySelector('#zigun-message button');
      if (boxOpen && !ok.contains(e.target)) {
        e.preventDefault();
        e.stopPropagation();
      }
    }, true);
  }

  const api = {
    get firstPut() { return firstPut; },

    createWindow(module, self, main, caption, length, x, y, width, height, centred) {
      const w = { module, self, main, centred, shown: false, element: null, client: null };
      const title = string(module, caption, length);
      w.canvas = document.createElement('canvas');
      w.canvas.className = 'zigun-picture';
      w.canvas.width = width;
      w.canvas.height = height;
      w.canvas.style.width = width + 'px';
      w.canvas.style.height = height + 'px';
      w.context = w.canvas.getContext('2d', { alpha: false });
      if (main) {
        // The game window is the page: its title is the tab's. The browser
        // strips a title's leading blanks and joins inner ones; no-break
        // spaces keep them.
        document.title = title.replace(/ /g, '\u00a0');
        w.element = document.createElement('div');
        w.element.className = 'zigun-main';
        w.element.hidden = true;
        w.client = w.element;
        document.body.append(w.element);
      } else {
        makeFrame(w, title);
      }
      w.client.append(w.canvas);
      listen(w);
      windows.set(self, w);
    },

    destroyWindow(self) {
      const w = windows.get(self);
      if (!w)
        return;
      windows.delete(self);
      w.element.remove();
    },

    put(module, self, pixels, x, y, width, height) {
      const w = windows.get(self);
      if (!w)
        return;
      w.context.putImageData(imageData(module, pixels, width, height), x, y);
      if (firstPut === null)
        firstPut = performance.now();
    },

    requestPaint(module, self) {
      const w = windows.get(self);
      if (!w || w.paintAsked)
        return;
      w.paintAsked = true;
      requestAnimationFrame(() => {
        w.paintAsked = false;
        if (windows.has(self))
          module._zigun_window_paint(self);
      });
    },

    showWindow(self) {
      const w = windows.get(self);
      if (!w)
        return;
      w.element.hidden = false;
      if (!w.main) {
        if (!w.shown && w.centred)
          centre(w);
        raise(w);
      }
      w.shown = true;
    },

    hideWindow(self) {
      const w = windows.get(self);
      if (w)
        w.element.hidden = true;
    },

    frameHeight(self) {
      const w = windows.get(self);
      if (!w || w.main)
        return 0;
      const hidden = w.element.hidden;
      w.element.hidden = false;
      const height = w.element.offsetHeight - w.client.offsetHeight;
      w.element.hidden = hidden;
      return height;
    },

    setClientHeight(self, height) {
      const w = windows.get(self);
      if (!w)
        return;
      // The canvas keeps its pixels where the height stays; the C++ side
      // puts the whole new picture next.
      w.canvas.height = height;
      w.canvas.style.height = height + 'px';
      w.client.style.height = height + 'px';
    },

    setPointer(module, self, picture, length, hotX, hotY) {
      const w = windows.get(self);
      if (!w)
        return;
      const png = zigunAssets.pointers[string(module, picture, length)];
      w.canvas.style.cursor = png ? `url(${png}) ${hotX} ${hotY}, pointer` : '';
    },

    setToolTip(module, self, tip, length) {
      const w = windows.get(self);
      if (w)
        w.canvas.title = string(module, tip, length);
    },

    createTextBox(window, x, y, width, height, vertical, horizontal, locked) {
      const w = windows.get(window);
      const box = document.createElement('textarea');
      box.className = 'zigun-textbox';
      box.readOnly = !!locked;
      box.spellcheck = false;
      box.wrap = horizontal ? 'off' : 'soft';
      box.style.left = x + 'px';
      box.style.top = y + 'px';
      box.style.width = width + 'px';
      box.style.height = height + 'px';
      box.style.overflowY = vertical ? 'scroll' : 'hidden';
      box.style.overflowX = horizontal ? 'scroll' : 'hidden';
      if (w)
        w.client.append(box);
      const number = nextNumber++;
      boxes.set(number, box);
      return number;
    },

    destroyTextBox(number) {
      const box = boxes.get(number);
      if (box)
        box.remove();
      boxes.delete(number);
    },

    setText(module, number, address, length) {
      const box = boxes.get(number);
      if (box)
        box.value = string(module, address, length).replace(/\r\n?/g, '\n');
    },

    textLength(number) {
      const box = boxes.get(number);
      return box ? box.value.replace(/\n/g, '\r\n').length : 0;
    },

    copyText(module, number, out) {
      const box = boxes.get(number);
      if (box)
        writeString(module, box.value.replace(/\n/g, '\r\n'), out);
    },

    startTimer(module, self, interval) {
      const number = nextNumber++;
      timers.set(number, setInterval(() => module._zigun_timer_tick(self), interval));
      return number;
    },

    stopTimer(number) {
      clearInterval(timers.get(number));
      timers.delete(number);
    },

    post(module, platform) {
      setTimeout(() => module._zigun_run_posted(platform), 0);
    },

    // The message box: modal inside the page. While it is open no window
    // takes input; the timers tick and the canvases paint on.
    messageBox(module, prompt, promptLength, title, titleLength) {
      const dialog = document.getElementById('zigun-message');
      dialog.querySelector('.zigun-title span').textContent = string(module, title, titleLength);
      dialog.querySelector('.zigun-prompt').textContent =
          string(module, prompt, promptLength).replace(/\r\n/g, '\n');
      boxOpen = true;
      dialog.addEventListener('close', () => { boxOpen = false; }, { once: true });
      dialog.showModal();
      dialog.querySelector('button').focus();
    },

    messageBoxOpen() {
      return boxOpen;
    },

    // http links open in a new tab, mailto links in the mail program.
    openLink(module, address, length) {
      const url = string(module, address, length);
      if (!/^(https?|mailto):/i.test(url))
        return 0;
      const a = document.createElement('a');
      a.href = url;
      if (!/^mailto:/i.test(url)) {
        a.target = '_blank';
        a.rel = 'noopener noreferrer';
      }
      a.click();
      return 1;
    },

    resourceLength(module, name, length) {
      const data = zigunAssets.resources[string(module, name, length)];
      return data === undefined ? -1 : atob(data).length;
    },

    copyResource(module, name, length, out) {
      const bytes = atob(zigunAssets.resources[string(module, name, length)]);
      for (let i = 0; i < bytes.length; ++i)
        module.HEAPU8[out + i] = bytes.charCodeAt(i);
    },

    // Pictures are decoded by the browser as the page loads (decodePictures).
    pictureState(module, name, length) {
      const p = pictures.get(string(module, name, length));
      return !p ? -1 : p.state;
    },

    picture(module, name, length) {
      return pictures.get(string(module, name, length));
    },

    copyPicture(module, name, length, out) {
      const p = pictures.get(string(module, name, length));
      copyPixels(module, p.image, out);
    },

    decodePictures() {
      for (const [name, data] of Object.entries(zigunAssets.resources)) {
        if (!/\.(jpe?g|png)$/i.test(name))
          continue;
        const p = { state: 0, width: 0, height: 0, image: null };
        pictures.set(name, p);
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        createImageBitmap(new Blob([bytes])).then((bitmap) => {
          const c = document.createElement('canvas');
          c.width = bitmap.width;
          c.height = bitmap.height;
          const g = c.getContext('2d', { willReadFrequently: true });
          g.drawImage(bitmap, 0, 0);
          Object.assign(p, { state: 1, width: c.width, height: c.height,
                             image: g.getImageData(0, 0, c.width, c.height) });
        }, () => { p.state = -1; });
      }
    },

    textAdvance(module, font, address, length) {
      text.font = utf8(module, font);
      return text.measureText(string(module, address, length)).width;
    },

    fontExtent(module, font) {
      text.font = utf8(module, font);
      const m = text.measureText('');
      return (Math.round(m.fontBoundingBoxAscent) << 16) | Math.round(m.fontBoundingBoxDescent);
    },

    // The text goes over the pixels given, in a scratch canvas of their size.
    drawText(module, pixels, width, height, x, y, font, address, length, colour, underline,
             strikeOut) {
      if (textCanvas.width < width || textCanvas.height < height) {
        textCanvas.width = Math.max(width, textCanvas.width);
        textCanvas.height = Math.max(height, textCanvas.height);
      }
      text.putImageData(imageData(module, pixels, width, height), 0, 0);
      text.save();
      text.beginPath();
      text.rect(0, 0, width, height);
      text.clip();
      text.font = utf8(module, font);
      text.textBaseline = 'alphabetic';
      text.fillStyle = '#' + (colour & 0xffffff).toString(16).padStart(6, '0');
      const line = string(module, address, length);
      text.fillText(line, x, y);
      if (underline || strikeOut) {
        const m = text.measureText(line);
        const size = parseFloat(/(\d+)px/.exec(text.font)[1]);
        const thickness = Math.max(1, Math.round(size / 14));
        if (underline)
          text.fillRect(x, y + Math.max(1, Math.round(size / 9)), m.width, thickness);
        if (strikeOut)
          text.fillRect(x, y - Math.round(size * 0.27), m.width, thickness);
      }
      text.restore();
      module.HEAPU8.set(text.getImageData(0, 0, width, height).data, pixels);
    },
  };
  return api;
})();
