// What the scripts that drive the web site in Debian's Chromium share: their options, the check
// that the site and the browser are there, and the browser's start.
'use strict';
const fs = require('fs');
const path = require('path');
const {chromium} = require('playwright-core');

// The value after `name` on the command line, or `fallback`.
function option(args, name, fallback = null) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

// Exits 2 with `usage` without a site or a browser, 1 naming what of them is missing.
function requireSite(script, usage, site, executable) {
  if (!site || !executable) {
    console.error(`usage: ${usage}`);
    process.exit(2);
  }
  for (const file of [executable, path.join(site, 'index.html'), path.join(site, 'quillmere.data')]) {
    if (!fs.existsSync(file)) {
      console.error(`${script}: ${file} is missing (build the web site first, docs/web.md)`);
      process.exit(1);
    }
  }
}

// Chromium headless with software WebGL; without the sandbox only as root, where it will not
// start with it.
function launchChromium(executable, extraArgs = []) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return chromium.launch({executablePath: executable, args: flags});
}

module.exports = {option, requireSite, launchChromium};
