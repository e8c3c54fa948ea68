// Runs the WebAssembly qv27-run many times in one node process: the module is compiled once and
// instantiated afresh for every command line, which is what the runner does as a process of its
// own, without starting node each time.
//   node runner_batch.js DIR_WITH_QV27_RUN < cases.json > results.json
// cases.json: [[arg, ...], ...]; results.json: [{"status": N, "stdout": "..."}, ...]
'use strict';
const fs = require('fs');
const path = require('path');

const dir = process.argv[2];
const code = fs.readFileSync(path.join(dir, 'qv27-run.js'), 'utf8');
const wasm = new WebAssembly.Module(fs.readFileSync(path.join(dir, 'qv27-run.wasm')));
const start = new Function('Module', 'require', 'process', '__dirname', 'module', code);

function runOnce(args) {
  return new Promise((resolve) => {
    const out = [];
    const capture = Object.assign({}, fs, {
      writeSync(fd, buffer, offset, length, position) {
        if (fd === 1 || fd === 2) {
          if (fd === 1) out.push(Buffer.from(buffer.subarray(offset, offset + length)));
          return length;
        }
        return fs.writeSync(fd, buffer, offset, length, position);
      },
      // The runtime closes every stream when main returns, the standard ones too: those stay
      // open here for the next run.
      closeSync(fd) {
        if (fd > 2) fs.closeSync(fd);
      },
    });
    const fakeProcess = Object.create(process);
    fakeProcess.on = () => fakeProcess;
    fakeProcess.exit = (status) => finish(status);
    fakeProcess.argv = [process.argv[0], 'qv27-run.js'].concat(args);
    let done = false;
    const finish = (status) => {
      if (done) return;
      done = true;
      resolve({ status, stdout: Buffer.concat(out).toString('latin1') });
    };
    const Module = {
      arguments: args,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance));
        return {};
      },
      onExit: finish,
      quit: (status, toThrow) => { finish(status); throw toThrow; },
    };
    const req = (name) => (name === 'fs' ? capture : require(name));
    try {
      start(Module, req, fakeProcess, dir, undefined);
    } catch (e) {
      if (!done) throw e;
    }
  });
}

(async () => {
  const cases = JSON.parse(fs.readFileSync(0, 'utf8'));
  const results = [];
  for (const args of cases) results.push(await runOnce(args));
  process.stdout.write(JSON.stringify(results));
})();
