// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window in the page: one, centred, with the design's title and
// client size; its close box; the programs text that enlarges it; the link
// labels, each handing one link to the browser per click or double click,
// with their tooltips and pointer.
//   node tst_web_help.js ZIGUN_HTML REFERENCE [case]
'use strict';

const b = require('./browser');
const { check, within } = b;

const html = process.argv[2];
process.argv.splice(2, 2);
const url = b.fileUrl(html);

const AuthorName = 'Иванов Иван Иванович';
const ClientSize = { width: 455, height: 175 }; // 6825 x 2625 twips
const EnlargedOuter = 352;                       // 5280 twips, title bar and borders included

// The link labels, by what their tooltips say and the link each hands over.
const Links = [
  { label: 'Label9', tip: ' Только без мата !!! ', link: 'mailto:me@mail.test' },
  { label: 'Label10', tip: ' Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров ',
    link: 'http://www.example.org' },
  { label: 'Label4', tip: ' Добавить Иванова Ивана Ивановича в свой список ICQ контактов ',
    link: 'http://messenger.example.net/whitepages/cmd.php?uin=123456789&action=add' },
];

// Records each link handed to the browser: the page opens links by
// clicking an anchor. A mail link goes no further (headless Chromium has
// no mail program and would complain); a web link opens its tab, whose
// request is refused.
async function launchRecording() {
  const browser = await b.launch();
  const { context } = browser;
  await context.addInitScript(() => {
    window.zigunLinks = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      window.zigunLinks.push({ href: this.href, target: this.target });
      if (!this.href.startsWith('mailto:'))
        click.call(this);
    };
  });
  const tabs = [];
  context.on('page', (p) => tabs.push(p));
  const asked = [];
  await context.route(/^https?:/, (route) => {
    asked.push(route.request().url());
    route.abort();
  });
  return { browser, tabs, asked };
}

async function helpWindows(page) {
  return page.evaluate(() => [...document.querySelectorAll('.zigun-window')]
    .filter((w) => !w.hidden)
    .map((w) => {
      const r = w.getBoundingClientRect();
      const c = w.querySelector('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height,
               title: w.querySelector('.zigun-title span').textContent,
               client: { x: c.left, y: c.top, width: c.width, height: c.height },
               viewport: { width: document.documentElement.clientWidth,
                           height: document.documentElement.clientHeight } };
    }));
}

async function clickHelp(page, origin) {
  await page.mouse.click(origin.x + b.HelpLabel.left + 40, origin.y + b.HelpLabel.top + 11);
}

async function openHelp(page) {
  const origin = await b.gameOrigin(page);
  await clickHelp(page, origin);
  return within(3000, 'the help window shows', async () => (await helpWindows(page))[0]);
}

// The point of the help window's client area under the pointer whose tooltip is tip.
async function findByToolTip(page, help, tip) {
  for (let y = 110; y < 160; y += 4) {
    for (let x = 140; x < 450; x += 12) {
      await page.mouse.move(help.client.x + x + 0.5, help.client.y + y + 0.5);
      const title = await page.evaluate(() => document.querySelectorAll('canvas.zigun-picture')[1].title);
      if (title === tip)
        return { x: help.client.x + x + 0.5, y: help.client.y + y + 0.5 };
    }
  }
  throw new b.Failure(`no place in the help window shows the tooltip ${JSON.stringify(tip)}`);
}

const cases = {
  async oneCentredHelpWindow() {
    const browser = await b.launch();
    try {
      const { page, watch } = await b.open(browser.context, url);
      const help = await openHelp(page);
      check(help.title === AuthorName, `the help window's title: ${JSON.stringify(help.title)}`);
      check(help.client.width === ClientSize.width && help.client.height === ClientSize.height,
            `its client area is ${help.client.width} x ${help.client.height}`);
      const dx = help.left + help.width / 2 - help.viewport.width / 2;
      const dy = help.top + help.height / 2 - help.viewport.height / 2;
      check(Math.abs(dx) <= 1 && Math.abs(dy) <= 1, `it is centred: off by ${dx}, ${dy}`);
      // The picture is drawn: the portrait at its left, not a blank canvas.
      const portrait = await b.gamePixels(page, 1);
      const colours = new Set();
      for (let y = 10; y < 150; y += 5)
        for (let x = 10; x < 120; x += 5)
          colours.add(portrait.at(x, y));
      check(colours.size > 10, `the portrait shows: ${colours.size} colours`);

      // The Help label again: still one, where it was.
      const origin = await b.gameOrigin(page);
      await page.mouse.move(help.left + 5, help.top + 5);
      await clickHelp(page, origin);
      await new Promise((r) => setTimeout(r, 300));
      const again = await helpWindows(page);
      check(again.length === 1, `one help window after a second click: ${again.length}`);
      check(again[0].left === help.left && again[0].top === help.top, 'it stays where it was');
      const all = await page.evaluate(() => document.querySelectorAll('.zigun-window').length);
      check(all === 1, `one help window in the page: ${all}`);

      // Its close box closes it; the Help label brings it back, centred.
      await page.click('.zigun-window .zigun-close');
      await within(3000, 'the close box closes it', async () => (await helpWindows(page)).length === 0);
      await clickHelp(page, origin);
      const back = await within(3000, 'the help window shows again', async () => (await helpWindows(page))[0]);
      check(back.left === help.left && back.top === help.top, 'it comes back centred');
      b.checkQuiet(watch);
    } finally {
      await browser.close();
    }
  },

  async programsTextEnlargesIt() {
    const browser = await b.launch();
    try {
      const { page, watch } = await b.open(browser.context, url);
      const help = await openHelp(page);
      const at = await findByToolTip(page, help, ' Показать список программ ');
      const cursor = await page.evaluate(() => document.querySelectorAll('canvas.zigun-picture')[1].style.cursor);
      check(/^url\("?data:image\/png;base64,[^)]+\)? 12 1, pointer$/.test(cursor),
            `the link pointer with its hotspot: ${cursor.slice(0, 40)}…${cursor.slice(-20)}`);
      await page.mouse.click(at.x, at.y);
      const grown = await within(5000, 'the window enlarges', async () => {
        const w = (await helpWindows(page))[0];
        return w && w.height === EnlargedOuter && w;
      });
      check(grown.top === help.top && grown.left === help.left, 'it grows downwards, staying put');
      const box = await page.evaluate(() => {
        const t = document.querySelector('.zigun-window textarea');
        const r = t.getBoundingClientRect();
        const c = t.closest('.zigun-window').getBoundingClientRect();
        return { readOnly: t.readOnly, text: t.value, inside: r.bottom <= c.bottom && r.top >= c.top,
                 height: r.height };
      });
      check(box.readOnly, 'the programs text is read-only');
      check(box.inside && box.height > 100, 'the text box shows inside the enlarged window');
      const expected = require('fs').readFileSync(require('path').join(__dirname, '../../assets/texts/programs.txt'), 'utf8');
      check(box.text === expected.replace(/\r\n/g, '\n'), 'the text box holds the programs text');
      b.checkQuiet(watch);
    } finally {
      await browser.close();
    }
  },
};

// Each link label hands its link over once for a click, and once for a double click.
for (const l of Links) {
  for (const [how, act] of [['Click', (page, at) => page.mouse.click(at.x, at.y)],
                            ['DoubleClick', (page, at) => page.mouse.dblclick(at.x, at.y)]]) {
    cases[l.label + how] = async () => {
      const { browser, tabs, asked } = await launchRecording();
      try {
        const { page, watch } = await b.open(browser.context, url);
        const help = await openHelp(page);
        const at = await findByToolTip(page, help, l.tip);
        await act(page, at);
        await new Promise((r) => setTimeout(r, 1000));
        const links = await page.evaluate(() => window.zigunLinks);
        check(links.length === 1, `one link handed over: ${JSON.stringify(links)}`);
        check(links[0].href === new URL(l.link).href, `the link: ${links[0].href}`);
        const web = l.link.startsWith('http');
        check(links[0].target === (web ? '_blank' : ''), `a web link in a new tab, mail not: ${links[0].target}`);
        check(tabs.length === (web ? 1 : 0), `${tabs.length} new tabs`);
        check(JSON.stringify(asked) === JSON.stringify(web ? [new URL(l.link).href] : []),
              `the new tab asks for the link alone: ${JSON.stringify(asked)}`);
        b.checkQuiet(watch);
      } finally {
        await browser.close();
      }
    };
  }
}

b.runCases(cases);
