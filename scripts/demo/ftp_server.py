"""Read-only FTP server of the demo, on 127.0.0.1.

Serves a small folder tree (made in --root, which it empties first) to the user "demo" (password
"demo") and to anonymous users, both read-only. The port is chosen by the system and written to
--port-file once the server accepts connections. Runs until it is stopped.
"""
import argparse
import os
import shutil

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

# Folders and the files in them, as a print shop's FTP server might hold them.
TREE = {
    "Incoming": ["brochure-spring.pdf", "flyer-a5.pdf"],
    "Incoming/ACME Corp": ["catalogue-2027.pdf"],
    "Proofs": ["brochure-spring_proof.pdf"],
    "Proofs/2026": ["poster-december_proof.pdf"],
    "Proofs/2027": [],
    "Archive": ["readme.txt"],
    "Archive/2025": ["annual-report.pdf"],
}

READ_ONLY = "elr"  # change folder, list, read files


def make_tree(root):
    shutil.rmtree(root, ignore_errors=True)
    for folder, files in TREE.items():
        path = os.path.join(root, *folder.split("/"))
        os.makedirs(path, exist_ok=True)
        for name in files:
            with open(os.path.join(path, name), "w", encoding="utf-8") as f:
                f.write("Demo file %s/%s\n" % (folder, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    make_tree(root)
    authorizer = DummyAuthorizer()
    authorizer.add_user("demo", "demo", root, perm=READ_ONLY)
    authorizer.add_anonymous(root, perm=READ_ONLY)

    class Handler(FTPHandler):
        banner = "Torvex demo FTP server (read-only)"

    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    with open(args.port_file + ".new", "w", encoding="utf-8") as f:
        f.write("%d\n" % port)
    os.replace(args.port_file + ".new", args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
