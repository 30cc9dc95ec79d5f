// Kills the whole browser at seeded random moments of scripted menu operations (purchases, a daily
// task, an achievement), opens the game again on what the browser kept, and checks that the wallet and
// progress equal a state the unkilled run really reached between operations.
//
//   node crash_test.js a_killed_browser_keeps_a_state_the_game_reached   (5 kills: the default suite)
//   HUNT_WEB_CRASH_KILLS=100 HUNT_WEB_CRASH_SEED=7 node crash_test.js a_killed_browser_keeps_a_state_the_game_reached
'use strict';
const h = require('./harness');
const { check, sleep } = h;
const fs = require('fs');

// What a player calls their progress: everything the operations below change, and the wallet.
const keys = ['total_cash', 'total_gold', 'curr_xp', 'curr_lvl', 'AK 47_status', 'current_shotgun', 'snow',
              'kill_target_Taskday_1', 'TotalDailyTask', 'ach_level_Achi', 'ach_cash_Achi', 'ach_gold_Achi'];

// A returning player with every compared key stored, so the menu's own seeding writes none of them.
const player = [
  ['int', 'PheliDafa', 2], ['int', 'total_cash', 3000], ['int', 'total_gold', 400], ['int', 'curr_xp', 40],
  ['int', 'curr_lvl', 1], ['int', 'player_score', 900], ['int', 'hunt', 5], ['string', 'Review', 'Done'],
  ['int', 'ReviewCount', 0], ['string', 'Sounds', 'False'], ['string', 'Musics', 'False'],
  ['string', 'MK 11_status', 'purchased'], ['string', 'current_rifle', 'MK 11'],
  ['string', 'AK 47_status', 'unpurchased'], ['string', 'current_shotgun', 'none'],
  ['string', 'CurrentSeries', 'shotgun'], ['string', 'snow', 'unlocked'], ['string', 'spring', 'unlocked'],
  ['string', 'autumn', 'unlocked'], ['string', 'Day', 'day_1'], ['string', 'timer_Taskday_1', 'Done'],
  ['string', 'kill_target_Taskday_1', 'NotDone'], ['int', 'TotalDailyTask', 2], ['string', 'DailyTaskAll', 'NotDone'],
  ['string', 'kill_deer_Achi', 'Done'], ['int', 'Game_Deer_kills', 50], ['string', 'ach_level_Achi', 'NotDone'],
  ['string', 'ach_cash_Achi', 'NotDone'], ['string', 'ach_gold_Achi', 'NotDone'], ['string', 'kill_rabit_Achi', 'NotDone'],
];

const operations = [
  'tap store\ntap cashpack_1\nwait 0.6\n',                           // currency pack
  'tap back\ntap game_tasks\ntap Claim\ntap CONTINUE\nframes 15\n',  // daily task
  'tap achievements\ntap "Claim!"\ntap CONTINUE\nframes 15\n',       // achievement
  'tap back\ntap play_to_levels\nset pref string snow locked\n',     // (set-up)
  'tap snow\ntap PURCHASE\nframes 15\n',                             // season purchase
  'tap back\ntap GunStore\ntap buyBtn\nframes 10\n',                 // gun purchase
];

const dump = keys.map((k) => 'print pref "' + k + '"\n').join('');
const setup = player.map(([type, key, value]) => 'set pref ' + type + ' "' + key + '" ' + value + '\n').join('');
const scenario = 'wait until scene Main 60\nframes 3\n' + dump + operations.map((op) => op + dump).join('');
// As the unkilled run reads its first state: once the menu has settled.
const recheck = 'wait until scene Main 60\nframes 3\n' + dump;
const pageArgs = { scene: 'Main', seed: '3', setting: 'ads.rewarded_seconds=0.2' };

/// The states a run printed, in order.
function states(lines) {
  const out = [];
  for (const line of lines) {
    const eq = line.indexOf('=');
    if (eq < 0) continue;
    const key = line.slice(0, eq);
    if (key === keys[0]) out.push({});
    if (out.length && keys.includes(key)) out[out.length - 1][key] = line.slice(eq + 1);
  }
  return out.map((s) => JSON.stringify(s));
}

/// Runs `script` in a browser on `profile` to its end; resolves to the page's console lines.
async function runToEnd(server, profile, script) {
  const browser = await h.launch(profile);
  try {
    const t = await h.openPage(browser);
    await t.page.goto(h.gameUrl(server.url, { ...pageArgs, script: h.scriptUrl(script) }));
    await t.waitFor(/^hunt: exit/, 180000);
    await t.page.waitForFunction(() => Module.huntSyncIdle(), { timeout: 30000 });
    return t.output();
  } finally {
    await browser.close();
  }
}

function copyProfile(from, to) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.cpSync(from, to, { recursive: true });
}

/// A small seeded generator (mulberry32), so a run's kill moments can be repeated.
function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const tests = {
  async a_killed_browser_keeps_a_state_the_game_reached({ browser: unused, server }) {
    await unused.close();
    const kills = Number(process.env.HUNT_WEB_CRASH_KILLS || 5);
    const random = seeded(Number(process.env.HUNT_WEB_CRASH_SEED || 1));
    const base = h.tempDir('crash-base'), work = h.tempDir('crash-work');
    const seededOut = await runToEnd(server, base, setup + 'print scene\n');
    check(seededOut.includes('hunt: exit 0'), 'the player was stored:\n' + seededOut.join('\n'));

    // The unkilled run: the states between operations and how long the operations take.
    copyProfile(base, work);
    let browser = await h.launch(work);
    let t = await h.openPage(browser);
    await t.page.goto(h.gameUrl(server.url, { ...pageArgs, script: h.scriptUrl(scenario) }));
    const first = await t.waitFor(/^total_cash=/, 180000);
    const end = await t.waitFor(/^hunt: exit/, 180000);
    check(end.text === 'hunt: exit 0', 'the operations ran:\n' + t.output().join('\n'));
    await browser.close();
    const reached = states(t.output());
    check(reached.length === operations.length + 1, 'a state before and after each operation:\n' + reached.join('\n'));
    for (let i = 1; i < reached.length; ++i) check(reached[i] !== reached[i - 1], 'operation ' + i + ' changed something');
    const span = (end.at - first.at) / 1000;

    let killed = 0, inconsistent = 0, atStates = new Array(reached.length).fill(0);
    const failures = [];
    for (let i = 0; i < kills; ++i) {
      copyProfile(base, work);
      browser = await h.launch(work);
      t = await h.openPage(browser);
      await t.page.goto(h.gameUrl(server.url, { ...pageArgs, script: h.scriptUrl(scenario) }));
      await t.waitFor(/^total_cash=/, 180000);
      const at = random() * span;
      await sleep(at * 1000);
      const finished = t.output().some((l) => /^hunt: exit/.test(l));
      const proc = browser.process();
      const gone = new Promise((r) => proc.once('exit', r));
      try { process.kill(-proc.pid, 'SIGKILL'); } catch (e) { proc.kill('SIGKILL'); }  // the whole browser
      await gone;
      if (finished) continue;  // it had ended already
      ++killed;
      const out = await runToEnd(server, work, recheck);
      const now = states(out);
      const opened = out.includes('hunt: exit 0') && !out.some((l) => /preference store|could not be read/.test(l));
      const index = now.length ? reached.indexOf(now[0]) : -1;
      if (opened && index >= 0) {
        atStates[index]++;
        continue;
      }
      ++inconsistent;
      failures.push('killed after ' + at.toFixed(2) + ' s: ' + (opened ? '' : 'the store did not open cleanly; ') +
                    (index >= 0 ? '' : 'a state the game never reached: ' + (now[0] || '<nothing read>')));
    }
    console.log('browser kills: ' + killed + ' kills over ' + span.toFixed(1) + ' s of operations, ' + inconsistent +
                ' inconsistent; states found after the kills (before the first operation, then after each): ' +
                atStates.join(' '));
    check(inconsistent === 0, failures.join('\n') + '\nthe states reached:\n' + reached.join('\n'));
    check(killed >= Math.min(kills, 3), 'the kills landed before the end: ' + killed);
  },
};

const name = process.argv[2];
if (!tests[name]) {
  console.log('unknown test ' + name + '; known: ' + Object.keys(tests).join(', '));
  process.exit(2);
}
h.run(name, tests[name]);
