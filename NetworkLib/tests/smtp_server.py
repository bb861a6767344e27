#!/usr/bin/python3
"""SMTP server on 127.0.0.1 for the e-mail tests (aiosmtpd).

Options:
  --port-file FILE     the chosen port is written there once the server listens
  --store FOLDER       each received message <n> (from 1) is written there as: <n>.eml, the data as
                       received; <n>.envelope, "MAIL FROM:<sender>" and a "RCPT TO:<recipient>" line
                       each; <n>.headers, the From, To and Subject lines as sent; and its leaf parts
                       decoded as <n>.part<i> (from 1), listed in <n>.parts as "<i> <type> <file name>";
                       <n>.strict, the From, To and Subject headers as a strict RFC 5322 reader takes
                       them (email.policy.strict): "<name>\t<value>\t<defects, or ->" each, the value
                       of an address "<display name>\t<address>" as decoded, then an "Attachment" line
                       for each part with a file name, the name as decoded and the defects of its
                       Content-Disposition; or "refused\t<reason>" when the reader refuses the message
  --login USER:PASSWORD  the only log-in accepted; with it, no message is taken without a log-in
"""
import argparse
import asyncio
import email
import email.policy
import logging
import os
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def write_atomically(path, data):
    temporary = path + ".new"
    with open(temporary, "wb") as target:
        target.write(data)
    os.replace(temporary, path)


def strict_reading(data):
    try:
        message = email.message_from_bytes(data, policy=email.policy.strict)
        lines = []
        for name in ("From", "To", "Subject"):
            header = message[name]
            defects = "; ".join(str(defect) for defect in header.defects) or "-"
            if name == "Subject":
                value = str(header)
            else:
                value = "\t".join("%s\t%s" % (a.display_name, a.addr_spec) for a in header.addresses)
            lines.append("%s\t%s\t%s\n" % (name, value, defects))
        for part in message.walk():
            name = None if part.is_multipart() else part.get_filename()
            if name is not None:
                defects = "; ".join(str(defect) for defect in part["Content-Disposition"].defects) or "-"
                lines.append("Attachment\t%s\t%s\n" % (name, defects))
        return "".join(lines)
    except Exception as refusal:  # the reader's own words, whatever it refuses with
        return "refused\t%s\n" % refusal


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%d" % self.count)
        lines = ["MAIL FROM:<%s>" % envelope.mail_from] + ["RCPT TO:<%s>" % r for r in envelope.rcpt_tos]
        write_atomically(base + ".envelope", ("\n".join(lines) + "\n").encode("utf-8"))
        data = envelope.original_content or envelope.content
        message = email.message_from_bytes(data, policy=email.policy.default)
        raw = email.message_from_bytes(data, policy=email.policy.compat32)  # headers undecoded
        headers = "".join("%s: %s\n" % (name, raw.get(name, "<none>")) for name in ("From", "To", "Subject"))
        write_atomically(base + ".headers", headers.encode("utf-8"))
        write_atomically(base + ".strict", strict_reading(data).encode("utf-8"))
        listing = []
        leaves = [part for part in message.walk() if not part.is_multipart()]
        for index, part in enumerate(leaves, 1):
            write_atomically("%s.part%d" % (base, index), part.get_payload(decode=True) or b"")
            listing.append("%d %s %s\n" % (index, part.get_content_type(), part.get_filename() or "-"))
        write_atomically(base + ".parts", "".join(listing).encode("utf-8"))
        write_atomically(base + ".eml", data)
        return "250 Message accepted"


def make_authenticator(login):
    user, _, password = login.partition(":")

    def authenticate(server, session, envelope, mechanism, auth_data):
        accepted = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode("utf-8")
                    and auth_data.password == password.encode("utf-8"))
        # Not "handled": the server itself then answers a refusal with 535.
        return AuthResult(success=accepted, handled=False)
    return authenticate


async def serve(options):
    loop = asyncio.get_running_loop()
    store = Store(options.store)
    settings = {"auth_require_tls": False}
    if options.login:
        settings.update(authenticator=make_authenticator(options.login), auth_required=True)
    server = await loop.create_server(lambda: SMTP(store, **settings), "127.0.0.1", 0)
    temporary = options.port_file + ".new"
    with open(temporary, "w") as port_file:
        port_file.write(str(server.sockets[0].getsockname()[1]))
    os.replace(temporary, options.port_file)
    async with server:
        await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--store", required=True)
    parser.add_argument("--login")
    options = parser.parse_args()
    # The plain-text log-in is what the tests want.
    logging.disable(logging.WARNING)
    warnings.simplefilter("ignore")
    asyncio.run(serve(options))


if __name__ == "__main__":
    main()
