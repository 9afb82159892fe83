// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in headless Chromium, from disk, played with the real pointer:
// the tab's title, the canvas and its idle picture beside the Linux build's,
// a run ended on the blue, whole runs to the win message and past it, and
// the pixels at a device scale factor of 2.
//   node tst_web_game.js ZIGUN_HTML REFERENCE [case]
'use strict';

const b = require('./browser');
const { check, within, Colour } = b;

const [html, referenceFile] = [process.argv[2], process.argv[3]];
process.argv.splice(2, 2);
const url = b.fileUrl(html);
const ref = b.reference(referenceFile);

// The pixels of area whose colour is not back, as their bounding box; null if none.
function inkBox(picture, area, back) {
  let box = null;
  for (let y = area.top; y < area.top + area.height; ++y) {
    for (let x = area.left; x < area.left + area.width; ++x) {
      if (picture.at(x, y) === back)
        continue;
      box = box || { left: x, top: y, right: x, bottom: y };
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  return box;
}

function inside(box, x, y) {
  return box && x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

/*
  '' when the idle picture matches the Linux build's: every pixel alike
  outside the labels' letters, and each caption's letters centred as on
  Linux, within 2 pixels.
*/
function idleDifference(picture) {
  const linux = { at: (x, y) => ref.idle[y * b.Width + x] };
  const boxes = [];
  for (const label of [b.StartLabel, b.HelpLabel]) {
    const back = linux.at(label.left, label.top);
    if (picture.at(label.left, label.top) !== back)
      return `label at ${label.left}, ${label.top} is ${b.hex(picture.at(label.left, label.top))}, ` +
             `on Linux ${b.hex(back)}`;
    const ours = inkBox(picture, label, back), theirs = inkBox(linux, label, back);
    if (!ours || !theirs)
      return `the label at ${label.left}, ${label.top} has no caption`;
    const centre = (box) => [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
    const [ox, oy] = centre(ours), [tx, ty] = centre(theirs);
    if (Math.abs(ox - tx) > 2 || Math.abs(oy - ty) > 2)
      return `the caption at ${label.left}, ${label.top} is centred at ${ox}, ${oy}, on Linux ${tx}, ${ty}`;
    boxes.push(ours, theirs);
  }
  for (let y = 0; y < b.Height; ++y) {
    for (let x = 0; x < b.Width; ++x) {
      if (boxes.some((box) => inside(box, x, y)))
        continue;
      if (picture.at(x, y) !== linux.at(x, y))
        return `pixel (${x}, ${y}) is ${b.hex(picture.at(x, y))}, on Linux ${b.hex(linux.at(x, y))}`;
    }
  }
  return '';
}

async function waitForStage(page, k) {
  let last = '';
  await within(5000, () => last, async () => {
    last = b.stageDifference(await b.gamePixels(page), ref.stages, k);
    return last === '';
  }).catch(() => { throw new b.Failure(last); });
}

async function start(context) {
  const opened = await b.open(context, url);
  const origin = await b.gameOrigin(opened.page);
  return { ...opened, origin };
}

// Clicks the start label; the pointer is then on it, where the run begins.
async function startRun(page, origin) {
  const at = { x: b.StartLabel.left + 75, y: b.StartLabel.top + 28 };
  await b.moveTo(page, origin, at);
  await page.mouse.down();
  await page.mouse.up();
  return at;
}

// Reaches targets 0 to count - 1, checking every stage's pixels on the way.
async function walkTargets(page, origin, at, count) {
  for (let k = 0; k < count; ++k) {
    await waitForStage(page, k);
    const way = b.findWay(await b.gamePixels(page), at, Colour.red);
    check(way.length > 0, `a way to target ${k}`);
    await b.movePath(page, origin, way);
    at = way[way.length - 1];
  }
  return at;
}

async function modalOpen(page) {
  return page.evaluate(() => document.getElementById('zigun-message').open);
}

// Plays a whole run to the win message; returns where the pointer is.
async function runToWin(page, origin, idle) {
  let at = await startRun(page, origin);
  at = await walkTargets(page, origin, at, 20);
  await waitForStage(page, 20);

  // The goal blinks with the 500 ms timer.
  const goal = { x: 0, y: 0 };
  const stage = ref.stages[20];
  const goalPixels = [];
  for (let i = 0; i < stage.length; ++i) {
    const x = i % b.Width, y = Math.floor(i / b.Width);
    if (stage[i] === 0 && x > b.StartLabel.left + 20 && x < b.StartLabel.left + 130
        && y > b.StartLabel.top + 10 && y < b.StartLabel.top + 46)
      goalPixels.push({ x, y });
  }
  let shown = false, hidden = false;
  await within(3000, 'the goal blinks', async () => {
    const p = await b.gamePixels(page);
    const green = goalPixels.some((q) => p.at(q.x, q.y) === Colour.green);
    if (green) {
      shown = true;
      Object.assign(goal, goalPixels.find((q) => p.at(q.x, q.y) === Colour.green));
    } else {
      hidden = true;
    }
    return shown && hidden;
  }, 60);

  await within(15000, 'the win message shows', async () => {
    const p = await b.gamePixels(page);
    const way = b.findWay(p, at, Colour.green);
    if (way.length) {
      await b.movePath(page, origin, way);
      at = way[way.length - 1];
    }
    await b.moveTo(page, origin, { x: at.x + 1, y: at.y });
    await b.moveTo(page, origin, at);
    return modalOpen(page);
  }, 10);
  return { at, goal, idle };
}

const cases = {
  async titleCanvasAndIdlePicture() {
    const browser = await b.launch();
    try {
      const { page, watch } = await start(browser.context);
      const title = await page.title();
      check(title.replace(/\u00a0/g, ' ') === b.Title,
            `the tab's title is the window's: ${JSON.stringify(title)}`);
      // The browser would strip the leading blank and join the inner ones.
      check(!/^ | {2}/.test(title), `the title keeps its blanks: ${JSON.stringify(title)}`);
      const canvases = await page.evaluate(() => [...document.querySelectorAll('canvas')]
        .filter((c) => c.offsetParent !== null)
        .map((c) => [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height]));
      check(JSON.stringify(canvases) === JSON.stringify([[648, 536, 648, 536]]),
            `one 648 x 536 canvas: ${JSON.stringify(canvases)}`);
      const difference = idleDifference(await b.gamePixels(page));
      check(difference === '', `the idle picture is the Linux build's: ${difference}`);
      b.checkQuiet(watch);
    } finally {
      await browser.close();
    }
  },

  async blueEndsTheRun() {
    const browser = await b.launch();
    try {
      const { page, watch, origin } = await start(browser.context);
      const idle = await b.gamePixels(page);
      let at = await startRun(page, origin);
      await waitForStage(page, 0);
      const started = await b.gamePixels(page);
      check(started.at(b.HelpLabel.left + 2, b.HelpLabel.top + 2) === Colour.blue,
            'the Help label hides as the run starts');
      at = await walkTargets(page, origin, at, 3);
      await waitForStage(page, 3);
      // A move outside the canvas is no move over the field.
      await page.mouse.move(origin.x + b.Width + 40, origin.y + 100);
      await new Promise((r) => setTimeout(r, 200));
      check(b.stageDifference(await b.gamePixels(page), ref.stages, 3) === '',
            'a move beside the canvas leaves the run as it is');
      await b.moveTo(page, origin, at);
      // Off the path onto the field: the idle picture returns.
      await b.moveTo(page, origin, { x: 20, y: 20 });
      const after = await b.gamePixels(page);
      const differs = after.pixels.findIndex((p, i) => p !== idle.pixels[i]);
      check(differs < 0, `the blue puts back the idle picture: pixel ${differs % b.Width}, ` +
            `${Math.floor(differs / b.Width)} differs`);
      b.checkQuiet(watch);
    } finally {
      await browser.close();
    }
  },
};

// A whole run to the win message, closed each way the desktop's box closes.
for (const [how, close] of [
  ['Enter', (page) => page.keyboard.press('Enter')],
  ['Space', (page) => page.keyboard.press(' ')],
  ['Click', (page) => page.click('#zigun-message button')],
]) {
  cases['wholeRunAndWinMessage' + how] = async () => {
    const browser = await b.launch();
    try {
      const { page, watch, origin } = await start(browser.context);
      const idle = await b.gamePixels(page);
      const { goal } = await runToWin(page, origin, idle);

      const box = await page.evaluate(() => {
        const d = document.getElementById('zigun-message');
        return { title: d.querySelector('.zigun-title').textContent,
                 text: d.querySelector('.zigun-prompt').textContent,
                 buttons: [...d.querySelectorAll('button')].map((x) => x.textContent),
                 focused: document.activeElement && document.activeElement.textContent,
                 dialogs: document.querySelectorAll('dialog[open]').length };
      });
      check(box.dialogs === 1, `one message box: ${box.dialogs}`);
      check(box.title === '', `the box's title is empty: ${JSON.stringify(box.title)}`);
      check(box.text === b.WinMessage, `the box's text: ${JSON.stringify(box.text)}`);
      check(JSON.stringify(box.buttons) === '["OK"]', `one OK: ${JSON.stringify(box.buttons)}`);

      // Modal: neither the field nor the Help label takes the pointer, but
      // the timer goes on blinking the goal on the canvas.
      await b.moveTo(page, origin, { x: 20, y: 20 });
      await page.mouse.click(origin.x + b.HelpLabel.left + 40, origin.y + b.HelpLabel.top + 11);
      let on = false, off = false;
      await within(3000, 'the goal blinks behind the box', async () => {
        const p = await b.gamePixels(page);
        (p.at(goal.x, goal.y) === Colour.green ? () => { on = true; } : () => { off = true; })();
        return on && off;
      }, 60);
      check(b.stageDifference(await b.gamePixels(page), ref.stages, 20) === '',
            'the course stays while the box is open');
      check(await modalOpen(page), 'the box stays till OK');
      const focused = await page.evaluate(() => document.activeElement.textContent);
      check(focused === 'OK', `OK keeps the focus: ${JSON.stringify(focused)}`);

      await close(page);
      await within(3000, 'OK closes the box', async () => !(await modalOpen(page)));
      // The handler goes on after OK: the run is over, the idle look back.
      let differs = -1;
      await within(3000, 'the idle picture after OK', async () => {
        const p = await b.gamePixels(page);
        differs = p.pixels.findIndex((q, i) => q !== idle.pixels[i]);
        return differs < 0;
      }).catch(() => {
        throw new b.Failure(`after OK pixel ${differs % b.Width}, ${Math.floor(differs / b.Width)} differs from idle`);
      });
      const windows = await page.evaluate(() => [...document.querySelectorAll('.zigun-window')]
        .filter((w) => !w.hidden).length);
      check(windows === 0, 'the click on the Help label behind the box opened nothing');
      b.checkQuiet(watch);
    } finally {
      await browser.close();
    }
  };
}

/*
  At a device scale factor of 2 every screen pixel shows the picture's
  pixel that a pointer on it reports: the screen shows each picture pixel
  as 2 x 2, and the pointer on the last screen pixel of pale yellow next to
  a red target does nothing, on the first one of red it reaches the target.
*/
cases.deviceScaleFactor2 = async () => {
  const browser = await b.launch({ deviceScaleFactor: 2 });
  try {
    const { page, watch, origin } = await start(browser.context);
    let at = await startRun(page, origin);
    await waitForStage(page, 0);
    const picture = await b.gamePixels(page);
    const png = await page.screenshot({ clip: { x: origin.x, y: origin.y, width: b.Width, height: b.Height } });
    const shot = await page.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      let s = '';
      for (let j = 0; j < d.length; j += 8192)
        s += String.fromCharCode.apply(null, d.subarray(j, j + 8192));
      return { width: c.width, height: c.height, bytes: btoa(s) };
    }, png.toString('base64'));
    check(shot.width === 2 * b.Width && shot.height === 2 * b.Height,
          `the canvas takes ${shot.width} x ${shot.height} screen pixels`);
    const bytes = Buffer.from(shot.bytes, 'base64');
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        const i = 4 * (y * shot.width + x);
        const seen = (0xff000000 | bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]) >>> 0;
        const want = picture.at(x >> 1, y >> 1);
        check(seen === want, `screen pixel (${x}, ${y}) shows ${b.hex(seen)}, ` +
              `picture pixel (${x >> 1}, ${y >> 1}) is ${b.hex(want)}`);
      }
    }

    // The way to target 0 ends on its first red pixel; the one before is pale yellow.
    const way = b.findWay(picture, at, Colour.red);
    check(way.length > 1, 'a way to target 0');
    await b.movePath(page, origin, way.slice(0, -1));
    const last = way[way.length - 2], red = way[way.length - 1];
    check(picture.at(last.x, last.y) === Colour.paleYellow, 'pale yellow beside the target');
    // The screen pixel of last nearest red, then the one of red nearest last.
    const edge = (p, q) => ({ x: origin.x + p.x + (q.x > p.x ? 0.75 : q.x < p.x ? 0.25 : 0.5),
                              y: origin.y + p.y + (q.y > p.y ? 0.75 : q.y < p.y ? 0.25 : 0.5) });
    const near = edge(last, red);
    await page.mouse.move(near.x, near.y);
    await new Promise((r) => setTimeout(r, 300));
    check(b.stageDifference(await b.gamePixels(page), ref.stages, 0) === '',
          'on pale yellow beside the target the run stays at stage 0');
    const onRed = edge(red, last);
    await page.mouse.move(onRed.x, onRed.y);
    await waitForStage(page, 1);
    b.checkQuiet(watch);
  } finally {
    await browser.close();
  }
};

b.runCases(cases);
