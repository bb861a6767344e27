"""Runs a server program of the system inetd-style on 127.0.0.1, for the tests.

Listens on 127.0.0.1 with a port chosen by the system, written to --port-file once it accepts; each
connection is handed to a new process of the program as its standard input and output, as inetd
does. Made for FTP servers that log on the system's accounts (GNU inetutils ftpd, the BSD-derived
in.ftpd): it runs them as root in a mount namespace of its own, where the account files are private
copies with one more user, so that the machine's own accounts are never changed.

  --port-file FILE            where the port is written
  --server PATH               the program, started once per connection
  --server-arg ARG            an argument for it (repeatable)
  --user NAME:PASSWORD:HOME   the user added: uid and gid 0 (so that it reaches the test's own
                              folders), the shell /bin/sh, logging on to HOME
  --pam-ftp FILE              the PAM service "ftp" the server logs on through (its package's)

Stops on SIGTERM or SIGINT, ending the server processes it started.
"""
import argparse
import ctypes
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile

NAMESPACE_MARK = "TORVEX_INETD_NAMESPACE"


def password_hash(password):
    """A SHA-512 crypt hash, as the system's shadow file holds them."""
    return subprocess.run(["openssl", "passwd", "-6", "-stdin"], input=password.encode(), check=True,
                          stdout=subprocess.PIPE).stdout.decode().strip()


def private_accounts(name, password, home, pam_ftp):
    """Private copies of the account files with the user added (and of the PAM services with
    "ftp"), mounted over the system's."""
    folder = tempfile.mkdtemp(prefix="inetd-accounts-")
    lines = {
        "passwd": "%s:x:0:0:test user:%s:/bin/sh\n" % (name, home),
        "shadow": "%s:%s:19000:0:99999:7:::\n" % (name, password_hash(password)),
        "group": None,
    }
    for file_name, added in lines.items():
        system = "/etc/" + file_name
        copy = os.path.join(folder, file_name)
        with open(system, "r", encoding="utf-8") as f:
            text = f.read()
        if text and not text.endswith("\n"):
            text += "\n"
        with open(copy, "w", encoding="utf-8") as f:
            f.write(text + (added or ""))
        os.chmod(copy, 0o640 if file_name == "shadow" else 0o644)
        subprocess.run(["mount", "--bind", copy, system], check=True)
    if pam_ftp:
        # The PAM service "ftp", which only a server package's install adds.
        pam = os.path.join(folder, "pam.d")
        shutil.copytree("/etc/pam.d", pam, symlinks=True)
        shutil.copyfile(pam_ftp, os.path.join(pam, "ftp"))
        subprocess.run(["mount", "--bind", pam, "/etc/pam.d"], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--server-arg", action="append", default=[])
    parser.add_argument("--user", required=True)
    parser.add_argument("--pam-ftp")
    args = parser.parse_args()

    if os.geteuid() != 0:
        sys.exit("inetd_server.py: the server programs log on system accounts and must run as root")
    if os.environ.get(NAMESPACE_MARK) != "1":
        # Again, in a mount namespace of its own whose mounts the machine never sees.
        os.environ[NAMESPACE_MARK] = "1"
        os.execvp("unshare", ["unshare", "--mount", "--propagation", "private", sys.executable] + sys.argv)

    name, password, home = args.user.split(":", 2)
    private_accounts(name, password, home, args.pam_ftp)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.replace(args.port_file + ".tmp", args.port_file)

    children = []

    def stop(signum, frame):
        for child in children:
            if child.poll() is None:
                child.kill()
        sys.exit(0)

    def end_with_this_process():
        # A server process is killed when this one ends, however it ends.
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    with open(os.devnull, "wb") as quiet:
        while True:
            connection, _ = listener.accept()
            children = [child for child in children if child.poll() is None]
            children.append(subprocess.Popen([args.server] + args.server_arg, stdin=connection, stdout=connection,
                                             stderr=quiet, close_fds=True, preexec_fn=end_with_this_process))
            connection.close()


if __name__ == "__main__":
    main()
