#!/usr/bin/python3
"""The WebAssembly core against the native one.

    agreement.py NATIVE_BUILD WEB_BUILD

1. The math library: the probe's results (libm_probe, native and WebAssembly) bit for bit,
   reported per function.
2. qv27-run: 1,600 random key sequences (1,200 of them without the math library) and keyed programs through both runners. A case that
   never reaches a function of the math library (sin, cos, tg, their inverses, lg, ln, eˣ, 10ˣ,
   xʸ, the degree conversions) must give byte for byte the same output and status. One that
   does may differ only where the two libraries round the last bit differently: every number
   within a relative 1e-12, everything else (the indicator, the program, the step counter,
   flags) the same.
"""
import json
import os
import random
import struct
import subprocess
import sys
import tempfile

NATIVE, WEB = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
NATIVE_RUN = os.path.join(NATIVE, 'tools', 'qv27-run')
FUNCTIONS = ['sin', 'cos', 'tg', 'arcsin', 'arccos', 'arctg', 'lg', 'ln', 'e^x', '10^x', 'x^y',
             'degrees->radians (long double)']
# Keys whose F or K meaning calls the math library or converts degrees.
LIBM_KEYS = {10, 11, 12, 15, 16, 17, 18, 20, 21, 22, 23, 25}
F, K = 0, 5

failures = []


def probe():
    tmp = tempfile.mkdtemp()
    a, b = os.path.join(tmp, 'native.bin'), os.path.join(tmp, 'wasm.bin')
    subprocess.run([os.path.join(NATIVE, 'tests', 'web', 'libm_probe'), a], check=True)
    subprocess.run(['node', '--no-experimental-fetch', os.path.join(WEB, 'libm_probe.js'), b],
                   check=True)
    da, db = open(a, 'rb').read(), open(b, 'rb').read()
    if len(da) != len(db) or not da:
        failures.append('libm probe: outputs of different length')
        return
    n = len(da) // 8 // len(FUNCTIONS)
    print('math library, WebAssembly (musl) against native (glibc), %d arguments each:' % n)
    for j, name in enumerate(FUNCTIONS):
        differ = apart = 0
        for i in range(n):
            o = (i * len(FUNCTIONS) + j) * 8
            if da[o:o + 8] != db[o:o + 8]:
                differ += 1
                x, y = struct.unpack('<d', da[o:o + 8])[0], struct.unpack('<d', db[o:o + 8])[0]
                if not (x == y or abs(x - y) <= 1e-15 * max(abs(x), abs(y))):
                    apart += 1
        print('  %-31s %6.2f %% differ in the last bit, %d by more' % (name, 100.0 * differ / n,
                                                                      apart))


def touches_libm(tags):
    """A key of LIBM_KEYS right after F or K (or after both)."""
    shifted = False
    for t in tags:
        if t in (F, K):
            shifted = True
        elif shifted and t in LIBM_KEYS:
            return True
        else:
            shifted = False
    return False


def one_case(rnd, i):
        kind = i % 4
        if kind == 0:  # keys alone
            tags = [rnd.randrange(30) for _ in range(rnd.randrange(4, 40))]
            args = ['--json', '--seed', str(i), '--tags', ','.join(map(str, tags))]
        elif kind == 1:  # the indicator line after keys
            tags = [rnd.choice([rnd.randrange(30), 20 + rnd.randrange(3), 25, 26, 24])
                    for _ in range(rnd.randrange(4, 30))]
            args = ['--seed', str(i), '--angle', str(rnd.randrange(3)),
                    '--tags', ','.join(map(str, tags))]
        else:  # a keyed program, started from step 0 with a number in X
            body = [rnd.randrange(30) for _ in range(rnd.randrange(5, 60))]
            x = [20 + rnd.randrange(3), 26, 21]
            tags = [F, 28] + body + [F, 27, 3] + x + [4]
            args = ['--json', '--seed', str(i), '--max-steps', '3000', '--angle',
                    str(rnd.randrange(3)), '--tags', ','.join(map(str, tags)) + ',run']
            if kind == 3:
                args.append('--listing')
        return args, touches_libm(tags)


def cases():
    """1,200 cases that never reach the math library and 400 that do."""
    rnd = random.Random(2027)
    plain, libm = [], []
    i = 0
    while len(plain) < 1200 or len(libm) < 400:
        args, uses = one_case(rnd, i)
        i += 1
        pool = libm if uses else plain
        if len(pool) < (400 if uses else 1200):
            pool.append((args, uses))
    return plain + libm


def numbers_close(a, b):
    if isinstance(a, float) or isinstance(b, float):
        if not isinstance(a, (int, float)) or not isinstance(b, (int, float)):
            return False
        return a == b or abs(a - b) <= 1e-12 * max(abs(a), abs(b))
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(numbers_close(x, y) for x, y in zip(a, b))
    return a == b


def close_outputs(a, b):
    """Same lines, JSON numbers within the tolerance, everything else exactly."""
    la, lb = a.split('\n'), b.split('\n')
    if len(la) != len(lb):
        return False
    for x, y in zip(la, lb):
        if x == y:
            continue
        if not (x.startswith('{') and y.startswith('{')):
            return False
        jx, jy = json.loads(x), json.loads(y)
        if jx.keys() != jy.keys():
            return False
        for key in jx:
            if key in ('X', 'Y', 'Z', 'T', 'X1', 'Reg'):
                if not numbers_close(jx[key], jy[key]):
                    return False
            elif jx[key] != jy[key]:
                return False
    return True


def runners():
    all_cases = cases()
    web = subprocess.run(['node', '--no-experimental-fetch', os.path.join(HERE, 'runner_batch.js'),
                          WEB], input=json.dumps([a for a, _ in all_cases]).encode(),
                         stdout=subprocess.PIPE, check=True)
    results = json.loads(web.stdout)
    same = plain = libm = libm_same = 0
    for (args, uses_libm), web_result in zip(all_cases, results):
        native = subprocess.run([NATIVE_RUN] + args, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        n_out = native.stdout.decode('utf-8')
        w_out = web_result['stdout'].encode('latin1').decode('utf-8')
        identical = native.returncode == web_result['status'] and n_out == w_out
        same += identical
        if uses_libm:
            libm += 1
            libm_same += identical
            if not identical and not (native.returncode == web_result['status'] and
                                      close_outputs(n_out, w_out)):
                failures.append('beyond the last bits: qv27-run %s\n native: %s\n web:    %s'
                                % (' '.join(args), n_out[:400], w_out[:400]))
        else:
            plain += 1
            if not identical:
                failures.append('differs: qv27-run %s\n native: %s\n web:    %s'
                                % (' '.join(args), n_out[:400], w_out[:400]))
    print('qv27-run: %d cases, %d byte for byte alike; %d without the math library (must be '
          'alike), %d with it (%d alike, the rest within the last bits)'
          % (len(all_cases), same, plain, libm, libm_same))
    if plain < 1000:
        failures.append('only %d cases without the math library' % plain)


def saved_files():
    """Program files written by both runners: the same bytes, descriptions in Windows-1251
    included (an example's .qv with its listing imported over it, then keys)."""
    tmp = tempfile.mkdtemp()
    examples = os.path.join(HERE, '..', '..', 'data', 'examples')
    names = sorted(f[:-3] for f in os.listdir(examples) if f.endswith('.qv'))
    rnd = random.Random(72)
    jobs = []
    for i, name in enumerate(names * 3):
        tags = [rnd.randrange(30) for _ in range(rnd.randrange(0, 25))]
        if touches_libm(tags):
            tags = [t for t in tags if t not in LIBM_KEYS]
        common = ['--seed', str(i), '--angle', str(i % 3), os.path.join(examples, name + '.qv'),
                  '--import', os.path.join(examples, name + '.txt')]
        if tags:
            common += ['--tags', ','.join(map(str, tags))]
        jobs.append((common, os.path.join(tmp, 'n%d.qv' % i), os.path.join(tmp, 'w%d.qv' % i)))
    web = subprocess.run(['node', '--no-experimental-fetch', os.path.join(HERE, 'runner_batch.js'),
                          WEB], input=json.dumps([c + ['--save', w] for c, _, w in jobs]).encode(),
                         stdout=subprocess.PIPE, check=True)
    alike = 0
    for (common, n, w), result in zip(jobs, json.loads(web.stdout)):
        subprocess.run([NATIVE_RUN] + common + ['--save', n], stdout=subprocess.DEVNULL, check=True)
        if result['status'] == 0 and open(n, 'rb').read() == open(w, 'rb').read():
            alike += 1
        else:
            failures.append('saved files differ: qv27-run %s --save' % ' '.join(common))
    print('program files saved by both runners: %d of %d byte for byte alike' % (alike, len(jobs)))


probe()
runners()
saved_files()
for f in failures[:20]:
    print('FAIL', f)
print('%d passed, %d failed' % (0 if failures else 1, 1 if failures else 0))
sys.exit(1 if failures else 0)
