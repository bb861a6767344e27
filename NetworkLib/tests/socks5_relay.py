"""Small proxy relay for the network library's tests (no authentication, CONNECT only).

Listens on 127.0.0.1 with an ephemeral port, written to --port-file; appends "host:port" to
--log-file for every connection it relays. --protocol: socks5 (the default), socks4 (with SOCKS4a
host names) or http (CONNECT).
"""
import argparse
import os
import socket
import struct
import threading


def pump(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    finally:
        for s in (source, target):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def read_exact(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise OSError("closed")
        data += chunk
    return data


def read_until(conn, end, limit=16384):
    data = b""
    while not data.endswith(end):
        if len(data) >= limit:
            raise OSError("too long")
        data += read_exact(conn, 1)
    return data


def relay(conn, host, port, log_file, lock, reply):
    upstream = socket.create_connection((host, port))
    with lock:
        with open(log_file, "a") as f:
            f.write("%s:%d\n" % (host, port))
    conn.sendall(reply(upstream))
    threading.Thread(target=pump, args=(conn, upstream), daemon=True).start()
    pump(upstream, conn)


def serve_socks4(conn, log_file, lock):
    try:
        _, command = read_exact(conn, 2)
        port = struct.unpack("!H", read_exact(conn, 2))[0]
        address = read_exact(conn, 4)
        read_until(conn, b"\0")  # the user
        if address[:3] == b"\0\0\0" and address[3] != 0:
            host = read_until(conn, b"\0")[:-1].decode()
        else:
            host = socket.inet_ntoa(address)
        if command != 1:
            conn.sendall(b"\x00\x5b" + b"\x00" * 6)
            conn.close()
            return
        relay(conn, host, port, log_file, lock, lambda upstream: b"\x00\x5a" + b"\x00" * 6)
    except OSError:
        conn.close()


def serve_http(conn, log_file, lock):
    try:
        head = read_until(conn, b"\r\n\r\n").decode("latin-1")
        method, authority = head.split(" ")[:2]
        if method != "CONNECT":
            conn.sendall(b"HTTP/1.1 405 Method Not Allowed\r\n\r\n")
            conn.close()
            return
        host, port = authority.rsplit(":", 1)
        relay(conn, host.strip("[]"), int(port), log_file, lock,
              lambda upstream: b"HTTP/1.1 200 Connection established\r\n\r\n")
    except (OSError, ValueError):
        conn.close()


def serve(conn, log_file, lock):
    try:
        version, methods = read_exact(conn, 2)
        read_exact(conn, methods)
        conn.sendall(b"\x05\x00")
        _, command, _, kind = read_exact(conn, 4)
        if kind == 1:
            host = socket.inet_ntoa(read_exact(conn, 4))
        elif kind == 3:
            host = read_exact(conn, read_exact(conn, 1)[0]).decode()
        else:
            conn.close()
            return
        port = struct.unpack("!H", read_exact(conn, 2))[0]
        if command != 1:
            conn.sendall(b"\x05\x07\x00\x01" + b"\x00" * 6)
            conn.close()
            return
        relay(conn, host, port, log_file, lock,
              lambda upstream: b"\x05\x00\x00\x01" + socket.inet_aton(upstream.getsockname()[0]) +
              struct.pack("!H", upstream.getsockname()[1]))
    except OSError:
        conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log-file", required=True)
    parser.add_argument("--protocol", choices=["socks5", "socks4", "http"], default="socks5")
    args = parser.parse_args()
    handler = {"socks5": serve, "socks4": serve_socks4, "http": serve_http}[args.protocol]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.getsockname()[1]))
    os.replace(args.port_file + ".tmp", args.port_file)
    lock = threading.Lock()
    while True:
        conn, _ = server.accept()
        threading.Thread(target=handler, args=(conn, args.log_file, lock), daemon=True).start()


if __name__ == "__main__":
    main()
