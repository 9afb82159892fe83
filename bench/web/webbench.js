// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's speed in one headless Chromium, each figure beside a bare page
// that shows the same with nothing but a canvas, taking turns, as medians:
//
//   first frame   from navigation to the first pixels put on the canvas;
//                 the bare page draws a blue 648 x 536 canvas and one line
//                 of text in the same bundled face (Liberation Serif);
//   move to pixel from a pointer move onto the blue field during a run to
//                 the start label's pixel pale pink on the canvas; the bare
//                 page reads the pixel under the pointer and paints the
//                 label pale pink.
//
// Then what the page weighs, part by part.
//   node webbench.js ZIGUN_HTML [RUNS]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('../../tests/web/browser');

const html = process.argv[2];
const runs = Math.max(21, Number(process.argv[3] || 25));
const source = fs.readFileSync(html, 'utf8');
const serifFace = /@font-face \{ font-family: 'Liberation Serif'[^}]*\}/.exec(source)[0];

// The bare pages, with the game's face and the game's start label.
const barePage = `<!doctype html>
<html><head><meta charset="utf-8"><title>bare</title>
<style>${serifFace} body { margin: 0; } canvas { display: block; }</style></head>
<body><canvas width="648" height="536"></canvas>
<script>
'use strict';
window.bare = { firstPut: null };
const c = document.querySelector('canvas');
const g = c.getContext('2d', { alpha: false });
const label = [377, 186, 150, 56];
document.fonts.load("italic 700 24px 'Liberation Serif'", 'Старт').then(() => {
  g.fillStyle = '#0000ff';
  g.fillRect(0, 0, 648, 536);
  g.fillStyle = '#ffc0ff';
  g.fillRect(...label);
  g.font = "italic 700 24px 'Liberation Serif'";
  g.fillStyle = '#000000';
  g.fillText('   Старт игры', 385, 210);
  window.bare.firstPut = performance.now();
});
// A click starts a "run": the label pale yellow; a move onto blue ends it.
c.addEventListener('pointerdown', () => { g.fillStyle = '#ffffc0'; g.fillRect(...label); });
c.addEventListener('pointermove', (e) => {
  const r = c.getBoundingClientRect();
  const d = g.getImageData(Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top), 1, 1).data;
  if (d[0] === 0 && d[1] === 0 && d[2] === 255) {
    g.fillStyle = '#ffc0ff';
    g.fillRect(...label);
  }
});
</script></body></html>`;

// Watches the start label's pixel: after every canvas draw, the first time
// it reads pale pink once armed, as the time since the armed pointer move.
function watchLabel() {
  window.zigunWatch = { armedAt: null, pinkAt: null, armed: false };
  addEventListener('pointermove', (e) => {
    if (window.zigunWatch.armed && window.zigunWatch.armedAt === null)
      window.zigunWatch.armedAt = e.timeStamp;
  }, true);
  const probe = (g) => {
    const w = window.zigunWatch;
    if (w.armedAt === null || w.pinkAt !== null || g.canvas.width !== 648)
      return;
    const d = g.getImageData(380, 240, 1, 1).data;
    if (d[0] === 255 && d[1] === 192 && d[2] === 255)
      w.pinkAt = performance.now();
  };
  const P = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'fillRect']) {
    const f = P[name];
    P[name] = function (...args) {
      f.apply(this, args);
      probe(this);
    };
  }
}

function median(values) {
  const s = [...values].sort((x, y) => x - y);
  return s[Math.floor(s.length / 2)];
}

async function firstFrame(page, url, game) {
  await page.goto(url);
  return b.within(10000, 'the first frame', () => page.evaluate(
    (g) => (g ? zigunPage.firstPut : window.bare.firstPut), game), 5);
}

// One run's move onto the field, to the label's pixel pale pink.
async function moveToPixel(page, origin) {
  await page.bringToFront();
  const start = { x: origin.x + 452.5, y: origin.y + 214.5 };
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.up();
  // The label, disabled during the run, is pale yellow: from it onto the blue.
  await page.mouse.move(start.x + 1, start.y);
  await new Promise((r) => setTimeout(r, 30));
  await page.evaluate(() => Object.assign(window.zigunWatch, { armed: true, armedAt: null, pinkAt: null }));
  await page.mouse.move(origin.x + 20.5, origin.y + 20.5);
  const w = await b.within(5000, 'the label pale pink', () => page.evaluate(
    () => window.zigunWatch.pinkAt !== null && window.zigunWatch), 2);
  await page.evaluate(() => { window.zigunWatch.armed = false; });
  return w.pinkAt - w.armedAt;
}

// What each part of the page weighs, in bytes of the file.
function weights() {
  const size = (re) => (source.match(re) || []).reduce((n, m) => n + m.length, 0);
  const wasm = size(/data:application\/octet-stream;base64,[A-Za-z0-9+/=]+/g);
  const fonts = size(/url\(data:font\/woff2;base64,[A-Za-z0-9+/=]+\)/g);
  const pngs = size(/data:image\/png;base64,[A-Za-z0-9+/=]+/g);
  const assets = /const zigunAssets = (\{.*\});/.exec(source);
  const resources = JSON.parse(assets[1]).resources;
  const picture = resources['pictures/portrait.jpg'].length;
  const text = resources['texts/programs.txt'].length;
  const pageJs = /const zigunPage = [\s\S]*?\n\}\)\(\);/.exec(source)[0].length;
  // Emscripten's script: everything of the last <script> but the wasm.
  const scripts = source.split('<script>');
  const glue = scripts[scripts.length - 1].length - wasm;
  const total = Buffer.byteLength(source);
  const rest = total - wasm - fonts - pngs - picture - text - pageJs - glue;
  return { 'wasm (base64)': wasm, 'JS glue (Emscripten)': glue, 'page.js': pageJs,
           'fonts (2 faces, WOFF2, base64)': fonts, 'picture (JPEG, base64)': picture,
           'programs text (base64)': text, 'pointers and icon (PNG, base64)': pngs,
           'HTML, CSS, rest (UTF-8 bytes)': rest, total };
}

(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zigun-bench-'));
  const bare = path.join(dir, 'bare.html');
  fs.writeFileSync(bare, barePage);
  const game = b.fileUrl(html), plain = b.fileUrl(bare);
  const browser = await b.launch();
  try {
    const gamePage = await browser.context.newPage();
    const barePageTab = await browser.context.newPage();
    await browser.context.addInitScript(watchLabel);

    const firsts = { game: [], bare: [] };
    for (let i = 0; i < runs; ++i) {
      firsts.game.push(await firstFrame(gamePage, game, true));
      firsts.bare.push(await firstFrame(barePageTab, plain, false));
    }
    const moves = { game: [], bare: [] };
    const gameOrigin = await b.gameOrigin(gamePage);
    const bareOrigin = await barePageTab.evaluate(() => {
      const r = document.querySelector('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
    for (let i = 0; i < runs + 2; ++i) {
      const g = await moveToPixel(gamePage, gameOrigin);
      const p = await moveToPixel(barePageTab, bareOrigin);
      if (i >= 2) { // the first runs warm up
        moves.game.push(g);
        moves.bare.push(p);
      }
    }
    const report = (name, m, target) => {
      const g = median(m.game), p = median(m.bare);
      console.log(`${name}: page ${g.toFixed(2)} ms, bare page ${p.toFixed(2)} ms, ` +
                  `ratio ${(g / p).toFixed(2)} (target ${target}), medians of ${m.game.length}`);
    };
    console.log(`Chromium ${browser.context.browser() ? browser.context.browser().version() : ''}`.trim());
    report('first frame after navigation', firsts, 'within 1.25');
    report('pointer move to pixel', moves, 'within 1.1');
    console.log('weight of ' + path.basename(html) + ' by part, bytes:');
    for (const [part, bytes] of Object.entries(weights()))
      console.log(`  ${part.padEnd(34)} ${String(bytes).padStart(8)}`);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
