#!/usr/bin/python3
"""The transfer tests' FTP server on 127.0.0.1:21 (active mode, as the program uses).

    ftp_server.py ROOT

Makes ROOT afresh with one home per account (password "secret" for all):
  vo    ROOT/withroot, which holds wwwroot/
  bare  ROOT/bare, without wwwroot/
  drop  ROOT/drop, whose wwwroot/broken.mdb breaks off half way through every download
  mute  ROOT/mute, which holds wwwroot/; after the login the server answers
        nothing more and hangs up MUTE_HANGS_UP seconds later
and writes ROOT/.ready once it listens.
"""
import errno
import logging
import os
import shutil
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

PASSWORD = "secret"
BROKEN_SIZE = 300000
BREAKS_AFTER = 65536
MUTE_HANGS_UP = 17  # after the program's 15-s limit, so that its given-up call ends soon after


class BreakingFile:
    """A file that fails to read after BREAKS_AFTER bytes."""

    def __init__(self, file):
        self._file = file
        self._sent = 0

    def read(self, size=-1):
        if self._sent >= BREAKS_AFTER:
            raise OSError(errno.EIO, "disk gone")
        data = self._file.read(min(size, BREAKS_AFTER - self._sent) if size > 0 else BREAKS_AFTER - self._sent)
        self._sent += len(data)
        return data

    def __getattr__(self, name):
        return getattr(self._file, name)


class Filesystem(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        if self.cmd_channel.username == "drop" and "r" in mode:
            return BreakingFile(f)
        return f


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        if self.username == "mute" and self.authenticated and cmd not in ("CWD", "PWD"):
            if not getattr(self, "_hanging_up", False):
                self._hanging_up = True
                self.ioloop.call_later(MUTE_HANGS_UP, self.close)
            return
        super().pre_process_command(line, cmd, arg)


def make_homes(root):
    shutil.rmtree(root, ignore_errors=True)
    homes = {"vo": "withroot", "bare": "bare", "drop": "drop", "mute": "mute"}
    for folder in ("withroot/wwwroot", "bare", "drop/wwwroot", "mute/wwwroot"):
        os.makedirs(os.path.join(root, folder))
    with open(os.path.join(root, "drop/wwwroot/broken.mdb"), "wb") as f:
        f.write(bytes(i % 251 for i in range(BROKEN_SIZE)))
    return {user: os.path.join(root, folder) for user, folder in homes.items()}


def main():
    root = os.path.abspath(sys.argv[1])
    authorizer = DummyAuthorizer()
    for user, home in make_homes(root).items():
        authorizer.add_user(user, PASSWORD, home, perm="elradfmwMT")
    handler = Handler
    handler.authorizer = authorizer
    handler.abstracted_fs = Filesystem
    handler.auth_failed_timeout = 0  # a wrong password is told at once
    handler.use_sendfile = False  # every byte goes through read(), where a download can break
    logging.basicConfig(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 21), handler)
    open(os.path.join(root, ".ready"), "w").close()
    server.serve_forever()


if __name__ == "__main__":
    main()
