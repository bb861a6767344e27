"""Loopback SFTP server for the network library's tests.

The "sftp" subsystem is OpenSSH's own sftp-server, started in the served folder, so the SFTP code
is the real one; this script only does SSH and checks log-ons (no sshd, PAM or system account).
Listens on 127.0.0.1 with an ephemeral port, written to --port-file once it accepts. Options:
  --root FOLDER         the folder sftp-server starts in (the folder after log-on)
  --user NAME:PASSWORD  a user (repeatable)
  --methods LIST        the log-on methods offered: password, keyboard-interactive or both,
                        comma-separated (default both)
The ed25519 host key is made anew for each run. A line "new-key" on standard input makes another
one, used from the next connection on; "key-changed SHA256:..." (its fingerprint) is printed when it
is in place.
"""
import argparse
import asyncio
import os
import sys
import warnings

warnings.simplefilter("ignore")  # the crypto package's notices about old ciphers
import asyncssh  # noqa: E402

SFTP_SERVER = "/usr/lib/openssh/sftp-server"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", action="append", default=[])
    parser.add_argument("--methods", default="password,keyboard-interactive")
    args = parser.parse_args()
    users = dict(entry.split(":", 1) for entry in args.user)
    methods = set(args.methods.split(","))

    class SftpSession(asyncssh.SSHServerSession):
        """Bridges the channel to one sftp-server process."""

        def __init__(self):
            self._chan = None
            self._child = None
            self._pending = []
            self._eof = False

        def connection_made(self, chan):
            self._chan = chan

        def subsystem_requested(self, subsystem):
            return subsystem == "sftp"

        def session_started(self):
            asyncio.get_running_loop().create_task(self._run())

        def data_received(self, data, datatype):
            if self._child is None:
                self._pending.append(data)
            elif self._child.returncode is None:
                self._child.stdin.write(data)

        def eof_received(self):
            self._eof = True
            if self._child is not None:
                self._child.stdin.close()
            return True

        def connection_lost(self, exc):
            if self._child is not None and self._child.returncode is None:
                self._child.kill()

        async def _run(self):
            self._child = await asyncio.create_subprocess_exec(
                SFTP_SERVER, cwd=args.root, stdin=asyncio.subprocess.PIPE, stdout=asyncio.subprocess.PIPE)
            for data in self._pending:
                self._child.stdin.write(data)
            if self._eof:
                self._child.stdin.close()
            try:
                while True:
                    data = await self._child.stdout.read(65536)
                    if not data:
                        break
                    self._chan.write(data)
                self._chan.exit(await self._child.wait())
            except BrokenPipeError:  # the client closed the channel first
                self.connection_lost(None)

    class Server(asyncssh.SSHServer):
        def session_requested(self):
            return SftpSession()

        def begin_auth(self, username):
            return True

        def password_auth_supported(self):
            return "password" in methods

        def validate_password(self, username, password):
            return users.get(username) == password

        def kbdint_auth_supported(self):
            return "keyboard-interactive" in methods

        def get_kbdint_challenge(self, username, lang, submethods):
            return "", "", "", [("Password: ", False)]

        def validate_kbdint_response(self, username, responses):
            return len(responses) == 1 and users.get(username) == responses[0]

    async def run():
        acceptor = await asyncssh.listen(
            "127.0.0.1", 0, server_factory=Server, encoding=None,
            server_host_keys=[asyncssh.generate_private_key("ssh-ed25519")], login_timeout=None)
        port = acceptor.sockets[0].getsockname()[1]
        with open(args.port_file + ".tmp", "w") as f:
            f.write(str(port))
        os.replace(args.port_file + ".tmp", args.port_file)
        loop = asyncio.get_running_loop()
        reader = asyncio.StreamReader()
        await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
        while True:
            line = await reader.readline()
            if not line:
                await asyncio.Event().wait()  # standard input closed: serve until killed
            if line.strip() == b"new-key":
                key = asyncssh.generate_private_key("ssh-ed25519")
                acceptor.update(server_host_keys=[key])
                print("key-changed", key.get_fingerprint("sha256"), flush=True)

    asyncio.run(run())


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.ERROR)
    main()
