// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The browser's own layout of the texts of preview_layout_bench, as its peer: the body's
// innerHTML set in a page of Debian's chromium, until offsetHeight answers. Median of 5 in ms.
// Usage: NODE_PATH=<build>/tests/web/npm/node_modules node preview_layout_peer.js
const puppeteer = require('puppeteer-core');
const kinds = [
  ['plain words', 'info@example.jp Yamada Taro '],
  ['emoji between words', 'info@example.jp \u{1F600} Taro '],
  ['emoji as references', 'info@example.jp &#128512; Taro '],
  ['emoji between letters', '\u{1F600}a'],
  ['Japanese and emoji', '山田太郎 \u{1F600}\u{1F389} <a href="mailto:a@b">a</a> '],
  ['references', '&#105;&#110;&#102;&#111;&#64;&#12354;&#x3042;&#x5C71;&#23665; '],
];
(async () => {
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--disable-background-networking', '--no-first-run', '--disable-component-update', '--disable-sync', '--user-data-dir=' + require('fs').mkdtempSync(require('path').join(require('os').tmpdir(), 'peer-'))] });
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto('about:blank');
  let plain = 0;
  for (const [name, piece] of kinds) {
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
    const m = times[2]; if (!plain) plain = m;
    console.log(name.padEnd(24), m.toFixed(1).padStart(9), 'ms', (m / plain).toFixed(2), 'x plain words');
  }
  await browser.close();
})();
