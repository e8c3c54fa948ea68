#!/usr/bin/python3
"""The file rules of a save, through both qv27-runs (native and WebAssembly under node).

    runner_files.py NATIVE_BUILD WEB_BUILD

Both are one main over one writer, so each case must hold for both: a FIFO given as the
program file is refused at once; a device or a folder is never replaced; a save keeps the
replaced file's permissions; a link planted at any name beside the target is never followed;
two saves at once never leave the file short or empty.
"""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

NATIVE, WEB = sys.argv[1], sys.argv[2]
RUNNERS = {
    'native': [os.path.join(NATIVE, 'tools', 'qv27-run')],
    'wasm': [os.path.join(WEB, 'qv27-run')],
}


def run(runner, *args, timeout=20):
    return subprocess.run(RUNNERS[runner] + list(args), capture_output=True, text=True,
                          timeout=timeout)


class RunnerFiles(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def path(self, name):
        return os.path.join(self.dir, name)

    def each(self):
        for name in RUNNERS:
            with self.subTest(runner=name):
                yield name

    def test_a_fifo_as_the_program_file_is_refused_at_once(self):
        fifo = self.path('p.qv')
        os.mkfifo(fifo)
        for r in self.each():
            done = run(r, fifo, timeout=10)  # a reader that waited would never return
            self.assertEqual(done.returncode, 1)
            self.assertIn('Not a regular file', done.stderr)

    def test_a_device_or_a_folder_is_never_replaced(self):
        for r in self.each():
            for target in ('/dev/null', self.dir):
                done = run(r, '--tags', '20', '--save', target)
                self.assertEqual(done.returncode, 1, target)
                self.assertIn("cannot save", done.stderr)
            self.assertTrue(stat.S_ISCHR(os.stat('/dev/null').st_mode))

    def test_a_save_keeps_the_permissions_it_replaces(self):
        for r in self.each():
            target = self.path(r + '.qv')
            with open(target, 'w') as f:
                f.write('[STACK]\n1\n')
            os.chmod(target, 0o600)
            done = run(r, '--tags', '21', '--save', target)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o600)
            with open(target, 'rb') as f:
                self.assertIn(b'[STACK]', f.read())

    def test_a_link_planted_beside_the_target_is_never_followed(self):
        victim = self.path('victim')
        for r in self.each():
            with open(victim, 'w') as f:
                f.write('keep me')
            target = self.path(r + '-out.qv')
            # The old fixed temporary name, and names of the writer's own pattern.
            for planted in (target + '.qv27-tmp', self.path('.%s-out.qv.AAAAAA' % r)):
                if not os.path.lexists(planted):
                    os.symlink(victim, planted)
            done = run(r, '--tags', '22', '--save', target)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(victim) as f:
                self.assertEqual(f.read(), 'keep me')
            self.assertFalse(os.path.islink(target))

    def test_two_saves_at_once_leave_one_whole_file(self):
        # Descriptions make the files large enough that a short write would show.
        big = self.path('big.qv')
        with open(big, 'w', newline='') as f:
            f.write('[FILE_DESCR]\r\n' + ('описание\r\n' * 20000) + '[STACK]\r\n0\r\n')
        for r in self.each():
            target = self.path(r + '-twice.qv')
            outs = set()
            for tags in ('20', '21'):
                solo = self.path(r + '-solo-' + tags + '.qv')
                self.assertEqual(run(r, big, '--tags', tags, '--save', solo).returncode, 0)
                with open(solo, 'rb') as f:
                    outs.add(f.read())
            for _ in range(6):
                procs = [subprocess.Popen(RUNNERS[r] + [big, '--tags', tags, '--save', target],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                         for tags in ('20', '21')]
                for p in procs:
                    _, err = p.communicate(timeout=60)
                    self.assertEqual(p.returncode, 0, err)
                with open(target, 'rb') as f:
                    self.assertIn(f.read(), outs, 'the file is one of the two saves, whole')
            leftovers = [n for n in os.listdir(self.dir) if n.startswith('.' + r + '-twice.qv.')]
            self.assertEqual(leftovers, [])


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0], '-v'])
