#!/usr/bin/python3
"""A mail server on 127.0.0.1 for the tests, built on Debian's aiosmtpd.

Prints "PORT <n>" once it listens, then serves until stdin closes. Every message it accepts is parsed with the
email package and written to --out as <n>.json; every command that reached it is appended to --out/log.
"""
import argparse
import asyncio
import base64
import json
import os
import ssl
import sys
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--mode", choices=["tls", "starttls", "plain"], required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--out", required=True)
parser.add_argument("--login", default="")
parser.add_argument("--password", default="")
parser.add_argument("--drop-after-data", action="store_true")
args = parser.parse_args()

counter = 0


def secure(session):
    return args.mode == "tls" or session.ssl is not None


def log(event, **values):
    with open(os.path.join(args.out, "log"), "a", encoding="utf-8") as f:
        f.write(json.dumps(dict(event=event, **values)) + "\n")


def describe(raw):
    msg = BytesParser(policy=policy.default).parsebytes(raw)
    headers = {}
    for name, value in msg.items():
        headers.setdefault(name.lower(), []).append(str(value))
    parts = []
    for part in msg.walk():
        if part.is_multipart():
            continue
        entry = dict(content_type=part.get_content_type(), charset=part.get_content_charset(),
                     filename=part.get_filename(), disposition=part.get_content_disposition())
        if part.get_content_maintype() == "text":
            entry["text"] = part.get_content()
        else:
            entry["data"] = base64.b64encode(part.get_payload(decode=True)).decode("ascii")
        parts.append(entry)
    return dict(headers=headers, subject=str(msg["subject"]), content_type=msg.get_content_type(), parts=parts,
                defects=[str(d) for d in msg.defects])


class Handler:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        log("ehlo", tls=secure(session))
        session.host_name = hostname
        return responses

    async def handle_MAIL(self, server, session, envelope, address, options):
        log("mail", address=address, tls=secure(session))
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        log("rcpt", address=address)
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global counter
        counter += 1
        record = describe(envelope.original_content)
        record.update(mail_from=envelope.mail_from, rcpt_tos=envelope.rcpt_tos, tls=secure(session),
                      authenticated=bool(session.authenticated))
        with open(os.path.join(args.out, "%d.json" % counter), "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        log("data", number=counter)
        if args.drop_after_data:
            # The reply is written first; the connection then goes without a goodbye.
            asyncio.get_event_loop().call_soon(server.transport.abort)
        return "250 Message accepted"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.login and \
        auth_data.password.decode() == args.password
    log("auth", mechanism=mechanism, ok=ok, tls=secure(session))
    return AuthResult(success=ok, handled=False)


async def main():
    context = None
    if args.mode != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    loop = asyncio.get_running_loop()
    handler = Handler()

    def factory():
        kwargs = dict(authenticator=authenticate, auth_require_tls=args.mode != "tls",
                      auth_required=bool(args.login))
        if args.mode == "starttls":
            kwargs.update(tls_context=context, require_starttls=True)
        return SMTP(handler, hostname="test.local", **kwargs)

    server = await loop.create_server(factory, "127.0.0.1", 0, ssl=context if args.mode == "tls" else None)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(main())
