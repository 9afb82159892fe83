// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web build's tests and benchmarks share: Debian's Chromium,
// headless, on a fresh profile, driven by playwright-core; the page opened
// from disk, its console errors and network requests watched; its canvas
// read back pixel by pixel.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const Chromium = process.env.ZIGUN_CHROMIUM || '/usr/bin/chromium';
// Nothing of Chromium's own talks to the network, and no first-run page.
const Args = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-default-apps', '--disable-extensions'];

const Width = 648, Height = 536;
const Colour = { blue: 0xff0000ff, paleYellow: 0xffffffc0, palePink: 0xffffc0ff,
                 red: 0xffff0000, green: 0xff00ff00 };
const Title = ' KVE Зигун   v.4.1';
const WinMessage = 'Молодец, Вы прошли испытание\n\n               Позовите преподавателя';
const StartLabel = { left: 377, top: 186, width: 150, height: 56 };
const HelpLabel = { left: 558, top: 9, width: 81, height: 23 };

class Failure extends Error {}

function check(condition, message) {
  if (!condition)
    throw new Failure(message);
}

async function within(ms, what, probe, step = 20) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value)
      return value;
    if (Date.now() > end)
      throw new Failure(`${what}: not within ${ms} ms`);
    await new Promise((r) => setTimeout(r, step));
  }
}

// A browser with a profile of its own, removed when it closes.
async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zigun-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: Chromium,
    headless: true,
    args: Args,
    viewport: { width: 1024, height: 768 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
  });
  const close = async () => {
    await context.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// Opens the page at url in context, watching what it says and asks for.
async function open(context, url) {
  const page = context.pages()[0] || await context.newPage();
  const watch = { errors: [], requests: [] };
  page.on('console', (m) => {
    if (m.type() === 'error')
      watch.errors.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => watch.errors.push(`page error: ${e.message}`));
  page.on('dialog', (d) => watch.errors.push(`unexpected browser dialog: ${d.message()}`));
  page.on('request', (r) => {
    if (r.url() !== url && !/^(data|blob):/.test(r.url()))
      watch.requests.push(r.url());
  });
  await page.goto(url);
  await within(10000, 'the first picture on the canvas',
               () => page.evaluate(() => zigunPage.firstPut !== null));
  return { page, watch };
}

function fileUrl(file) {
  return 'file://' + path.resolve(file);
}

// The game window's pixels as the canvas holds them, 0xAARRGGBB.
async function gamePixels(page, index = 0) {
  const data = await page.evaluate((i) => {
    const c = document.querySelectorAll('canvas.zigun-picture')[i];
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let j = 0; j < d.length; j += 8192)
      s += String.fromCharCode.apply(null, d.subarray(j, j + 8192));
    return { width: c.width, height: c.height, bytes: btoa(s) };
  }, index);
  const bytes = Buffer.from(data.bytes, 'base64');
  const pixels = new Uint32Array(data.width * data.height);
  for (let i = 0; i < pixels.length; ++i)
    pixels[i] = (0xff000000 | bytes[4 * i] << 16 | bytes[4 * i + 1] << 8 | bytes[4 * i + 2]) >>> 0;
  return { width: data.width, height: data.height, pixels,
           at: (x, y) => pixels[y * data.width + x] };
}

// The game canvas's place on the page, in CSS pixels.
async function gameOrigin(page) {
  return page.evaluate(() => {
    const r = document.querySelector('canvas.zigun-picture').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

function hex(p) {
  return '#' + (p & 0xffffff).toString(16).padStart(6, '0');
}

/*
  The reference webreference wrote: the Linux build's idle picture, and
  what each pixel shows at each stage (0 open, 1 blue, 2 pale yellow, 3 red).
*/
function reference(file) {
  const bytes = fs.readFileSync(file);
  const n = Width * Height;
  const idle = new Uint32Array(n);
  for (let i = 0; i < n; ++i)
    idle[i] = bytes.readUInt32LE(4 * i);
  const stages = [];
  for (let k = 0; k <= 20; ++k)
    stages.push(bytes.subarray(4 * n + k * n, 4 * n + (k + 1) * n));
  return { idle, stages };
}

const StageColour = [null, Colour.blue, Colour.paleYellow, Colour.red];

// The first pixel whose colour differs from stage k's, described; '' when all agree.
function stageDifference(picture, stages, k) {
  const stage = stages[k];
  for (let i = 0; i < stage.length; ++i) {
    const want = StageColour[stage[i]];
    if (want !== null && picture.pixels[i] !== want) {
      return `stage ${k}: pixel (${i % Width}, ${Math.floor(i / Width)}) is ` +
             `${hex(picture.pixels[i])}, the course gives ${hex(want)}`;
    }
  }
  return '';
}

/*
  A way from pixel from to the nearest pixel of colour goal over pixels
  that are not blue, as a pupil steers: a list of pixels, each next to the
  one before, or [] when there is none.
*/
function findWay(picture, from, goal) {
  const { width, height, pixels } = picture;
  const previous = new Int32Array(width * height).fill(-1);
  const start = from.y * width + from.x;
  previous[start] = start;
  const queue = [start];
  for (let head = 0; head < queue.length; ++head) {
    const i = queue[head];
    if (pixels[i] === goal) {
      const way = [];
      for (let j = i; j !== start; j = previous[j])
        way.push({ x: j % width, y: Math.floor(j / width) });
      return way.reverse();
    }
    const x = i % width, y = Math.floor(i / width);
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width || ny >= height)
        continue;
      const j = ny * width + nx;
      if (previous[j] >= 0 || pixels[j] === Colour.blue)
        continue;
      previous[j] = i;
      queue.push(j);
    }
  }
  return [];
}

// Moves the real pointer to game pixel p's centre.
async function moveTo(page, origin, p) {
  await page.mouse.move(origin.x + p.x + 0.5, origin.y + p.y + 0.5);
}

// Moves along way, every few pixels, as a quick hand does (Chromium hands
// the page one move a frame).
async function movePath(page, origin, way) {
  for (let i = 0; i < way.length; i += 8)
    await moveTo(page, origin, way[i]);
  if (way.length)
    await moveTo(page, origin, way[way.length - 1]);
}

// Runs the cases in order, each in a browser of its own; exits 1 on a failure.
async function runCases(cases) {
  let failed = 0;
  const only = process.argv[2];
  for (const [name, body] of Object.entries(cases)) {
    if (only && name !== only)
      continue;
    const started = Date.now();
    try {
      await body();
      console.log(`PASS   ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL!  ${name}: ${e instanceof Failure ? e.message : e.stack}`);
    }
  }
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
}

// The checks every page ends with: nothing in the console, nothing asked of the network.
function checkQuiet(watch) {
  check(watch.errors.length === 0, 'the console stays clean: ' + watch.errors.join('; '));
  check(watch.requests.length === 0, 'the page asks the network for nothing: ' +
        watch.requests.join(', '));
}

module.exports = {
  Width, Height, Colour, Title, WinMessage, StartLabel, HelpLabel, Failure, check, within, launch,
  open, fileUrl, gamePixels, gameOrigin, hex, reference, stageDifference, findWay, moveTo,
  movePath, runCases, checkQuiet,
};
