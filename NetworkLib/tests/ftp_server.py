"""Loopback FTP server for the network library's tests.

Listens on 127.0.0.1 with an ephemeral port, written to --port-file once it accepts. Options:
  --user NAME:PASSWORD:HOME[:START]  a user, its root folder and the folder it logs on to
  --greeting TEXT                    the 220 greeting text
  --canned FTPPATH=LISTFILE[:NLSTFILE]  the LIST (and NLST) text served for a folder; NLSTFILE "-"
                                        makes NLST fail there
  --delay COMMAND=SECONDS            every COMMAND ("*": every command) is answered that much later
  --command-log FILE                 each command received is appended there as a line (PASS masked)
  --endless FTPPATH                  LIST of that folder never ends
  --drip FTPPATH=SECONDS             LIST of that folder sends one byte each half second, for so long
  --cap COUNT                        lists as pure-ftpd does with its file limit ("-L COUNT:depth", Debian
                                     ships 10000): LIST gives at most COUNT names of a folder (in name
                                     order, no dot-files), NLST "." and ".." and the names, as many, and
                                     each ends with pure-ftpd's words: "226-Options: -l" (LIST only), then
                                     "226 Output truncated to COUNT matches" once COUNT are listed (a
                                     folder of exactly COUNT too), else "226 <n> matches total"
"""
import argparse
import itertools
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--user", action="append", default=[])
    parser.add_argument("--greeting", default="loopback test server ready")
    parser.add_argument("--canned", action="append", default=[])
    parser.add_argument("--delay", action="append", default=[])
    parser.add_argument("--command-log")
    parser.add_argument("--endless", action="append", default=[])
    parser.add_argument("--drip", action="append", default=[])
    parser.add_argument("--cap", type=int, default=0)
    args = parser.parse_args()

    delays = {}
    for entry in args.delay:
        command, seconds = entry.split("=", 1)
        delays[command.upper()] = float(seconds)
    drips = {}
    for entry in args.drip:
        path, seconds = entry.rsplit("=", 1)
        drips[path] = float(seconds)

    authorizer = DummyAuthorizer()
    starts = {}
    for entry in args.user:
        parts = entry.split(":")
        authorizer.add_user(parts[0], parts[1], parts[2], perm="elradfmwMT")
        if len(parts) > 3:
            starts[parts[0]] = parts[3]

    canned = {}
    for entry in args.canned:
        path, files = entry.split("=", 1)
        names = files.split(":")
        with open(names[0], "rb") as f:
            long_text = f.read()
        short_text = None
        if len(names) > 1 and names[1] == "-":
            short_text = b"-"
        elif len(names) > 1:
            with open(names[1], "rb") as f:
                short_text = f.read()
        canned[path] = (long_text, short_text)

    class Endless:
        """Listing lines, for ever."""
        def __init__(self):
            self.counter = itertools.count()

        def more(self):
            return b"".join(b"-rw-r--r-- 1 owner group 1 Jan  1  2020 file%d\r\n" % next(self.counter)
                            for _ in range(1000))

    class Drip:
        """One byte each half second (the whole server waits meanwhile), then the end."""
        def __init__(self, seconds):
            self.left = int(seconds * 2)

        def more(self):
            if self.left <= 0:
                return b""
            self.left -= 1
            time.sleep(0.5)
            return b"-"

    class Handler(FTPHandler):
        banner = args.greeting
        auth_failed_timeout = 0  # a refused log-on answers at once
        passive_ports = None
        masquerade_address = None

        def on_login(self, username):
            if username in starts:
                self.fs.cwd = starts[username]

        # The final reply of the running capped listing, in the place of pyftpdlib's own.
        listing_end = None

        def respond(self, resp, logfun=logging.debug):
            if self.listing_end and resp.startswith("226 "):
                resp, self.listing_end = self.listing_end, None
            FTPHandler.respond(self, resp, logfun=logfun)

        def _capped(self, path, names, options):
            """Pushes the capped listing of the names and its final reply as pure-ftpd words it."""
            shown = names[:args.cap]
            if len(shown) == args.cap:
                end = "226 Output truncated to %d matches" % args.cap
            else:
                end = "226 %d matches total" % len(shown)
            self.listing_end = ("226-Options: %s \r\n" % options if options else "") + end
            return shown

        def pre_process_command(self, line, cmd, arg):
            self.listing_end = None
            if args.command_log:
                shown = "PASS ******" if cmd.upper() == "PASS" else line
                with open(args.command_log, "a", encoding="utf-8", errors="replace") as log:
                    log.write(shown + "\n")
            delay = delays.get(cmd.upper(), delays.get("*", 0))
            if delay:
                time.sleep(delay)
            return FTPHandler.pre_process_command(self, line, cmd, arg)

        def _canned(self, path, index):
            entry = canned.get(self.fs.fs2ftp(path))
            return None if entry is None else entry[index]

        def ftp_LIST(self, path):
            listed = self.fs.fs2ftp(path)
            if listed in args.endless:
                self.push_dtp_data(Endless(), isproducer=True, cmd="LIST")
                return path
            if listed in drips:
                self.push_dtp_data(Drip(drips[listed]), isproducer=True, cmd="LIST")
                return path
            text = self._canned(path, 0)
            if text is None and args.cap and self.fs.isdir(path):
                names = sorted(n for n in self.run_as_current_user(self.fs.listdir, path) if not n.startswith("."))
                shown = self._capped(path, names, "-l")
                text = b"".join(line.encode("utf-8", "surrogateescape") if isinstance(line, str) else line
                                for line in self.fs.format_list(path, shown))
            if text is None:
                return FTPHandler.ftp_LIST(self, path)
            self.push_dtp_data(text, isproducer=False, cmd="LIST")
            return path

        def ftp_NLST(self, path):
            text = self._canned(path, 1)
            if text == b"-":
                self.respond("550 No names.")
                return None
            if text is None and args.cap and self.fs.isdir(path):
                names = [".", ".."] + sorted(self.run_as_current_user(self.fs.listdir, path))
                shown = self._capped(path, names, None)
                text = b"".join(name.encode("utf-8", "surrogateescape") + b"\r\n" for name in shown)
            if text is None:
                return FTPHandler.ftp_NLST(self, path)
            self.push_dtp_data(text, isproducer=False, cmd="NLST")
            return path

    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.replace(args.port_file + ".tmp", args.port_file)
    sys.stdout.flush()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    logging.basicConfig(level=logging.ERROR)
    main()
