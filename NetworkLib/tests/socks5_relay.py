"""Small SOCKS5 relay for the network library's tests (no authentication, CONNECT only).

Listens on 127.0.0.1 with an ephemeral port, written to --port-file; appends "host:port" to
--log-file for every connection it relays.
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
        upstream = socket.create_connection((host, port))
        with lock:
            with open(log_file, "a") as f:
                f.write("%s:%d\n" % (host, port))
        bound = upstream.getsockname()
        conn.sendall(b"\x05\x00\x00\x01" + socket.inet_aton(bound[0]) + struct.pack("!H", bound[1]))
        threading.Thread(target=pump, args=(conn, upstream), daemon=True).start()
        pump(upstream, conn)
    except OSError:
        conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log-file", required=True)
    args = parser.parse_args()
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
        threading.Thread(target=serve, args=(conn, args.log_file, lock), daemon=True).start()


if __name__ == "__main__":
    main()
