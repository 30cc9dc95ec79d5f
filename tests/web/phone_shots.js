// Screenshots of the game in a phone's viewport held sideways (915 x 412 CSS pixels at 2.625 device
// pixels each), and Chromium's own figures: installability errors, transfer sizes, time to the menu.
// Not a test: nothing is asserted.
//   HUNT_WEB_SHOTS=DIR node tests/web/phone_shots.js   (HUNT_BINARY, HUNT_CONTENT_SERVER as for the tests)
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const returning = 'set pref int PheliDafa 2\nset pref int total_cash 5000\nset pref string "MK 11_status" purchased\n' +
                  'set pref string current_rifle "MK 11"\nset pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n';

h.run('phone_shots', async ({ browser, server, root }) => {
  const dir = process.env.HUNT_WEB_SHOTS;
  // A content update, fetched on the first start: the sniper series' level 1 with 13 s on its clock,
  // for the hunt's more-time offer.
  fs.mkdirSync(path.join(root, 'content'), { recursive: true });
  const levels = fs.readFileSync(path.join(__dirname, '../../src/content/CustomData/RifleLevels.xml'), 'utf8');
  fs.writeFileSync(path.join(root, 'content/RifleLevels.xml'),
                   levels.replace('<time>150</time>', '<time>13</time>').replace('<RifleLevels>', '<RifleLevels><Version>2</Version>'));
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

  // The hunt's screens: the tutorial is a first run's, the advert the house one the pause opens. A start
  // through the splash first fetches the content update.
  mark = t.lines.length;
  await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl('wait until scene Main 60\nprint scene\n') }));
  await t.waitFor(/^scene=Main$/, 120000, mark);
  const hunt = (prefs, steps) => h.scriptUrl(returning + prefs + 'wait until scene GamePlay 60\nwait 3\n' + steps + 'print scene\nwait 600\n');
  const level3 = 'set pref int CurrentRifleLevel 3\n', level1 = 'set pref int CurrentRifleLevel 1\n';
  const screens = [
    ['hunt', level3, '', 'none'],
    ['scope', level3, 'tap Scope\nframes 40\n', 'none'],
    ['pause', level3, 'tap Pause\nframes 30\n', 'none'],
    ['advert', level3, 'tap Pause\nframes 2\n', 'local'],
    ['moretime', level1, 'wait until text timerText "7 SEC" 40\n', 'none'],
    ['tutorial', level3 + 'set pref int PheliDafa 0\n', '', 'none'],
  ];
  for (const [name, prefs, steps, ads] of screens) {
    mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url, { scene: 'GamePlay', seed: '3', script: hunt(prefs, steps), setting: 'ads.mediation=' + ads }));
    await t.waitFor(/^scene=GamePlay$/, 120000, mark);
    await h.sleep(name === 'advert' ? 100 : 1000);
    await t.page.screenshot({ path: dir + '/phone-' + name + '.png' });
  }
  figures.canvasPixels = phone.width * phone.deviceScaleFactor * phone.height * phone.deviceScaleFactor;
  console.log(JSON.stringify(figures, null, 2));
});
