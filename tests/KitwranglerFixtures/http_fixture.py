#!/usr/bin/python3
"""HTTP(S) server on 127.0.0.1 for the pack installer's download tests.

Routes (GET):
  /files/<name>        a file of the served folder (the name alone; no folders)
  /scripts/getPackInfo the served folder's getPackInfo.xml (the pack list), as XML
  /scripts/getAppsInfo the served folder's getAppsInfo.xml (the applications list), as XML;
                       either answers after the milliseconds in <name>.delay when that file exists
                       A file of /files or /scripts is cut while <file name>.cut exists beside it:
                       its whole length is announced, half of it sent, then the connection reset
  /status/<code>       that status with a small HTML body
  /reset/<bytes>       announces <bytes>, sends a tenth of them, then resets the connection
  /slow/<bytes>        <bytes> in ten pieces, 50 ms apart, with a Content-Length
  /nolength/<bytes>    <bytes> without a Content-Length; the end of the connection ends the body
  /chunked/<bytes>     <bytes> in chunks of at most 4096 bytes (Transfer-Encoding: chunked)
  /gzip/<bytes>        <bytes> gzip-compressed, with "Content-Encoding: gzip", whatever was asked for
  /redirect?to=<path>  302 to <path>
  /echo...             the request's path and query as the body
Routes (POST; the GET routes above answer a POST alike, after its body is read):
  /form                the request's Content-Type, a newline, then the posted body
  /upload              stores each part of a multipart form as uploads/<field name> in the served
                       folder; answers one line "<field name> <file name or -> <size>" per part
  /badlength/<value>   100 bytes announced with "Content-Length: <value>", then the connection ends
  /stall/<seconds>     announces 10 bytes, then waits the seconds before sending them
A first path segment "run<digits>" is left out before routing, so that each test can reach the
same routes under addresses of its own and count only its own requests in the log.
Every request is appended as "<method> <path>" to the log file before it is answered.
The chosen port is written to the port file once the server listens.
"""
import argparse
import email.parser
import email.policy
import gzip
import http.server
import io
import os
import re
import socket
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse

try:
    import fcntl
    import termios
except ImportError:  # not on Windows: a reset there follows the send without waiting for it
    fcntl = termios = None

# How long a reset waits for the bytes sent before it to leave (they always do on loopback).
SENT_WAIT_SECONDS = 10


def payload(size):
    pattern = b"Kitwrangler download fixture. "
    return (pattern * (size // len(pattern) + 1))[:size]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def record(self, method="GET"):
        with self.server.log_lock, open(self.server.log_path, "a", encoding="utf-8") as log:
            log.write("%s %s\n" % (method, self.path))

    def send_body(self, code, body, content_type="application/octet-stream", headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def send_cut(self, body, sent, content_type="application/octet-stream"):
        """Announces the body's length, sends its first `sent` bytes, then resets the connection."""
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:sent])
        self.wfile.flush()
        self.reset_connection()

    def reset_connection(self):
        """Resets the connection once every byte written has reached the client, so that the client
        always sees them and then the reset."""
        if fcntl:
            waited = time.monotonic()
            unsent = struct.pack("i", 0)
            while struct.unpack("i", fcntl.ioctl(self.connection.fileno(), termios.TIOCOUTQ, unsent))[0] > 0:
                if time.monotonic() - waited > SENT_WAIT_SECONDS:
                    break
                time.sleep(0.001)
        # SO_LINGER with a zero time turns the close into a reset. The socket closes only once the
        # reader made from it is closed too: both go now, so that nothing (no orderly shutdown by
        # the server's clean-up) comes before the reset.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_connection = True
        self.rfile.close()
        self.connection.close()
        self.wfile = io.BytesIO()  # what the handler still flushes goes nowhere

    def send_served(self, path, content_type):
        """The file at path, cut while "<path>.cut" exists."""
        with open(path, "rb") as served:
            body = served.read()
        if os.path.isfile(path + ".cut"):
            self.send_cut(body, len(body) // 2, content_type)
        else:
            self.send_body(200, body, content_type)

    def do_GET(self):
        self.record()
        self.dispatch()

    def do_POST(self):
        self.record("POST")
        length = int(self.headers.get("Content-Length") or 0)
        self.posted = self.rfile.read(length) if length > 0 else b""
        self.dispatch()

    def dispatch(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        if len(parts) > 1 and re.fullmatch(r"run[0-9]+", parts[0]):
            parts = parts[1:]
        route, argument = parts[0], "/".join(parts[1:])
        try:
            getattr(self, "route_" + route, self.route_unknown)(argument, url)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def route_unknown(self, argument, url):
        self.send_body(404, b"<html><body>No such route</body></html>", "text/html")

    def route_files(self, argument, url):
        name = os.path.basename(urllib.parse.unquote(argument))
        path = os.path.join(self.server.root, name)
        if not name or not os.path.isfile(path):
            self.route_unknown(argument, url)
            return
        self.send_served(path, "application/octet-stream")

    def route_scripts(self, argument, url):
        if argument not in ("getPackInfo", "getAppsInfo"):
            self.route_unknown(argument, url)
            return
        path = os.path.join(self.server.root, argument + ".xml")
        if not os.path.isfile(path):
            self.route_unknown(argument, url)
            return
        delay = os.path.join(self.server.root, argument + ".delay")
        if os.path.isfile(delay):
            with open(delay) as milliseconds:
                time.sleep(int(milliseconds.read().strip() or 0) / 1000.0)
        self.send_served(path, "text/xml")

    def route_status(self, argument, url):
        code = int(argument)
        self.send_body(code, b"<html><body><h1>Error %d</h1></body></html>" % code, "text/html")

    def route_reset(self, argument, url):
        size = int(argument)
        self.send_cut(payload(size), size // 10)

    def route_slow(self, argument, url):
        size = int(argument)
        body = payload(size)
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        piece = max(1, size // 10)
        for start in range(0, size, piece):
            self.wfile.write(body[start:start + piece])
            self.wfile.flush()
            time.sleep(0.05)

    def route_nolength(self, argument, url):
        self.send_response(200)
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload(int(argument)))
        self.close_connection = True

    def route_chunked(self, argument, url):
        body = payload(int(argument))
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        for start in range(0, len(body), 4096):
            piece = body[start:start + 4096]
            self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
        self.wfile.write(b"0\r\n\r\n")

    def route_gzip(self, argument, url):
        self.send_body(200, gzip.compress(payload(int(argument))), headers=[("Content-Encoding", "gzip")])

    def route_redirect(self, argument, url):
        target = urllib.parse.parse_qs(url.query).get("to", ["/"])[0]
        self.send_body(302, b"", headers=[("Location", target)])

    def route_echo(self, argument, url):
        self.send_body(200, self.path.encode("utf-8"), "text/plain")

    def route_form(self, argument, url):
        content_type = self.headers.get("Content-Type", "")
        self.send_body(200, content_type.encode("utf-8") + b"\n" + getattr(self, "posted", b""), "text/plain")

    def route_upload(self, argument, url):
        head = b"Content-Type: " + self.headers.get("Content-Type", "").encode("utf-8") + b"\r\n\r\n"
        form = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + getattr(self, "posted", b""))
        folder = os.path.join(self.server.root, "uploads")
        os.makedirs(folder, exist_ok=True)
        lines = []
        for part in form.iter_parts() if form.is_multipart() else []:
            name = part.get_param("name", header="content-disposition")
            data = part.get_payload(decode=True) or b""
            with open(os.path.join(folder, os.path.basename(name)), "wb") as stored:
                stored.write(data)
            lines.append("%s %s %d\n" % (name, part.get_filename() or "-", len(data)))
        self.send_body(200, "".join(lines).encode("utf-8"), "text/plain")

    def route_badlength(self, argument, url):
        self.send_response(200)
        self.send_header("Content-Length", urllib.parse.unquote(argument))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload(100))
        self.close_connection = True

    def route_stall(self, argument, url):
        self.send_response(200)
        self.send_header("Content-Length", "10")
        self.end_headers()
        self.wfile.flush()
        time.sleep(float(argument))
        self.wfile.write(payload(10))


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # clients that give up (refused certificates, cancelled downloads) are expected


def make_certificates(folder):
    """A CA and a server certificate for 127.0.0.1 signed by it, made with the openssl command."""
    def openssl(*arguments):
        subprocess.run(["openssl"] + list(arguments), cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
            "-days", "2", "-subj", "/CN=Kitwrangler Test CA")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
            "-subj", "/CN=127.0.0.1")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-days", "2", "-sha256", "-extfile", "server.ext", "-out", "server.crt")
    return os.path.join(folder, "server.crt"), os.path.join(folder, "server.key")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--tls-folder")
    options = parser.parse_args()

    server = QuietServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root = options.root
    server.log_path = options.log
    server.log_lock = threading.Lock()
    if options.tls_folder:
        certificate, key = make_certificates(options.tls_folder)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    open(options.log, "w").close()
    temporary = options.port_file + ".new"
    with open(temporary, "w") as port_file:
        port_file.write(str(server.server_address[1]))
    os.replace(temporary, options.port_file)
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
