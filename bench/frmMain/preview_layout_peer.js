// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The browser's own layout of the texts of preview_layout_bench, as its peer: the body's
// innerHTML set in a page of Debian's chromium, until offsetHeight answers. Median of 5 in ms.
// Each row has a page of its own and a time limit (kRowSeconds): a row that exceeds it or whose
// page dies is reported as such, and the other rows go on.
// Usage: NODE_PATH=<build>/tests/web/npm/node_modules node preview_layout_peer.js
const { launchBrowser } = require('../../tests/web/browser.js');

const kRowSeconds = 120;
const kinds = [
  ['plain words', 'info@example.jp Yamada Taro '],
  ['emoji between words', 'info@example.jp \u{1F600} Taro '],
  ['emoji as references', 'info@example.jp &#128512; Taro '],
  ['emoji between letters', '\u{1F600}a'],
  ['Japanese and emoji', '山田太郎 \u{1F600}\u{1F389} <a href="mailto:a@b">a</a> '],
  ['references', '&#105;&#110;&#102;&#111;&#64;&#12354;&#x3042;&#x5C71;&#23665; '],
];
// The median of 5 layouts of 1 MiB of the piece, in a page of its own, in ms.
async function rowMedian(browser, piece) {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 800, height: 600 });
    await page.goto('about:blank');
    const times = [];
    for (let r = 0; r < 5; ++r) {
      times.push(await page.evaluate((piece) => {
        document.body.innerHTML = ''; document.body.offsetHeight;
        let t = ''; while (t.length < 1048576) t += piece;
        const start = performance.now();
        document.body.innerHTML = t; document.body.offsetHeight;
        return performance.now() - start;
      }, piece));
    }
    times.sort((a, b) => a - b);
    return times[2];
  } finally {
    await page.close().catch(() => {});
  }
}

function withinLimit(promise) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`over ${kRowSeconds} s`)), kRowSeconds * 1000);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

(async () => {
  const browser = await launchBrowser();
  let plain = 0;
  try {
    for (const [name, piece] of kinds) {
      try {
        const m = await withinLimit(rowMedian(browser, piece));
        if (!plain) plain = m;
        console.log(name.padEnd(24), m.toFixed(1).padStart(9), 'ms', (m / plain).toFixed(2), 'x plain words');
      } catch (error) {
        console.log(name.padEnd(24), '        -', 'ms', `(${error.message.split('\n')[0]})`);
      }
    }
  } finally {
    await browser.close();
  }
})();
