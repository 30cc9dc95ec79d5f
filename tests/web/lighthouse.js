// Lighthouse's audit of the page's first load as a phone held sideways (844 x 390 CSS pixels), in the
// system's Chromium, with its mobile network and processor throttling; and Chromium's own
// installability check of the same page. Not a test: nothing is asserted (scores vary from run to run).
//   scripts/web/lighthouse [RUNS]   (or: node tests/web/lighthouse.js, with HUNT_BINARY and
//                                    HUNT_CONTENT_SERVER as for the tests; HUNT_LIGHTHOUSE_RUNS=N)
// Prints one JSON object: each run's scores and metrics, and their medians. The full reports go to
// $HUNT_LIGHTHOUSE_REPORTS/lighthouse-N.json when that folder is given.
'use strict';
const h = require('./harness');
const fs = require('fs');

const runs = Math.max(1, Number(process.env.HUNT_LIGHTHOUSE_RUNS) || 3);
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time',
                 'cumulative-layout-shift', 'interactive'];
const config = {
  extends: 'lighthouse:default',
  settings: {
    onlyCategories: ['performance', 'best-practices'],
    formFactor: 'mobile',
    screenEmulation: { mobile: true, width: h.phone.width, height: h.phone.height,
                       deviceScaleFactor: h.phone.deviceScaleFactor, disabled: false },
  },
};

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

/// One audit of a first load: the categories' scores (0 to 100), the metrics in milliseconds (the
/// layout shift as it is), and the audits of the two categories that did not pass.
async function audit(port, url, index) {
  const { default: lighthouse } = await import('lighthouse');
  const result = await lighthouse(url, { port, output: 'json', logLevel: 'error' }, config);
  const lhr = result.lhr;
  const keep = process.env.HUNT_LIGHTHOUSE_REPORTS;
  if (keep) fs.writeFileSync(keep + '/lighthouse-' + index + '.json', result.report);
  const out = { scores: {}, metrics: {}, failed: [] };
  for (const [id, category] of Object.entries(lhr.categories)) {
    out.scores[id] = Math.round(category.score * 100);
    for (const ref of category.auditRefs) {
      const a = lhr.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 0.9) out.failed.push(id + ': ' + ref.id + ' ' + (a.displayValue || a.score));
    }
  }
  for (const m of metrics) if (lhr.audits[m]) out.metrics[m] = Math.round(lhr.audits[m].numericValue * 1000) / 1000;
  if (lhr.runtimeError) out.error = lhr.runtimeError.message;
  return out;
}

h.run('lighthouse', async ({ browser, server }) => {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const url = server.url + '/';
  const report = { lighthouse: require('lighthouse/package.json').version, chromium: await browser.version(),
                   viewport: h.phone, runs: [] };
  for (let i = 0; i < runs; ++i) report.runs.push(await audit(port, url, i + 1));
  report.median = { scores: {}, metrics: {} };
  for (const key of ['scores', 'metrics'])
    for (const id of Object.keys(report.runs[0][key])) report.median[key][id] = median(report.runs.map((r) => r[key][id]));

  // Chromium's installability check, on the page once its service worker controls it (a page with
  // none is checked after half a minute).
  const t = await h.openPage(browser);
  await t.page.goto(url);
  report.serviceWorker = await t.page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                                      { timeout: 30000, polling: 200 }).then(() => true, () => false);
  report.installabilityErrors = (await t.cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
  report.manifestErrors = (await t.cdp.send('Page.getAppManifest')).errors;
  console.log(JSON.stringify(report, null, 2));
});
