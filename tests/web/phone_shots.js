// Screenshots of the game in a phone's viewport held sideways (915 x 412 CSS pixels at 2.625 device
// pixels each), and Chromium's own figures: installability errors, transfer sizes, time to the menu.
// Not a test: nothing is asserted.
//   HUNT_WEB_SHOTS=DIR node tests/web/phone_shots.js   (HUNT_BINARY, HUNT_CONTENT_SERVER as for the tests)
'use strict';
const h = require('./harness');

const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const returning = 'set pref int PheliDafa 2\nset pref int total_cash 5000\nset pref string "MK 11_status" purchased\n' +
                  'set pref string current_rifle "MK 11"\nset pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n';

h.run('phone_shots', async ({ browser, server }) => {
  const dir = process.env.HUNT_WEB_SHOTS;
  const t = await h.openPage(browser);
  await t.page.setViewport(phone);
  const figures = {};
  const t0 = Date.now();
  await t.page.goto(h.gameUrl(server.url, { scene: 'Main', script: h.scriptUrl(returning + 'wait until scene Main 60\nprint scene\nwait 600\n') }));
  const menu = await t.waitFor(/^scene=Main$/);
  figures.firstStartToMenuSeconds = (menu.at - t0) / 1000;
  figures.transferBytes = await t.page.evaluate(() => {
    const out = { '/': performance.getEntriesByType('navigation')[0].encodedBodySize };
    for (const e of performance.getEntriesByType('resource')) out[new URL(e.name).pathname] = e.encodedBodySize;
    return out;
  });
  await h.sleep(1500);
  await t.page.screenshot({ path: dir + '/phone-menu.png' });
  figures.installabilityErrors = (await t.cdp.send('Page.getInstallabilityErrors')).installabilityErrors;

  // A second start, from the service worker's copy.
  let mark = t.lines.length;
  const t1 = Date.now();
  await t.page.goto(h.gameUrl(server.url, { scene: 'Main', script: h.scriptUrl('wait until scene Main 60\nprint scene\n') }));
  const again = await t.waitFor(/^scene=Main$/, 120000, mark);
  figures.secondStartToMenuSeconds = (again.at - t1) / 1000;

  const hunt = (steps) => h.scriptUrl(returning + 'wait until scene GamePlay 60\nwait 3\n' + steps + 'print scene\nwait 600\n');
  for (const [name, steps] of [['hunt', ''], ['scope', 'tap Scope\nframes 40\n']]) {
    mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url, { scene: 'GamePlay', seed: '3', script: hunt(steps) }));
    await t.waitFor(/^scene=GamePlay$/, 120000, mark);
    await h.sleep(1000);
    await t.page.screenshot({ path: dir + '/phone-' + name + '.png' });
  }
  figures.canvasPixels = phone.width * phone.deviceScaleFactor * phone.height * phone.deviceScaleFactor;
  console.log(JSON.stringify(figures, null, 2));
});
