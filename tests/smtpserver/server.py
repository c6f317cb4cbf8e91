"""SMTP server for the mail tests, on the loopback.

Reads its configuration as one JSON line on standard input, prints
"READY <port>" once it listens, writes what it saw to <out>/events.jsonl
and every message it accepts to <out>/message-<n>.eml, and ends when its
standard input closes.

Modes: "smtps" (implicit TLS with AUTH), "plain" (no TLS),
"close-after-ehlo", "tls-1.1" (greets over TLS 1.0 or 1.1 only),
"silent-tls" (TLS, then never a greeting) and "silent-tcp" (accepts,
never answers).

Servers that keep a client waiting, over TLS and announcing "mechanisms":
"auth-forever" answers every line after AUTH with 334 (logging each as a
"sasl" event, "*" or "answer"), "drip" sends every reply one byte per
second (or per "byte_seconds") and accepts all, "stall-data" accepts AUTH and takes the message
but never answers its end (a "data-end" event), "slow-data-end" answers that end only after
"data_end_seconds".

"host" (default "127.0.0.1") is the address the "smtps" and "plain" modes listen on, such as
"::1".

In the aiosmtpd modes, "rcpt_reply" and "data_reply" (such as
"451 4.3.0 Try again later") refuse every recipient, or every message at
the end of its data, with that reply; a refused message is not kept.
"""

import base64
import hmac
import json
import os
import socket
import ssl
import sys
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import MISSING, AuthResult

MECHANISMS = ["PLAIN", "LOGIN", "CRAM-MD5", "OTP", "SKEY", "ANONYMOUS", "EXTERNAL"]
SCRIPTED_MODES = ("auth-forever", "drip", "stall-data", "slow-data-end")


class Log:
    def __init__(self, out):
        self.out = out
        self.lock = threading.Lock()
        self.count = 0

    def event(self, **fields):
        with self.lock:
            with open(os.path.join(self.out, "events.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps(fields) + "\n")

    def message(self, content):
        with self.lock:
            self.count += 1
            name = "message-%d.eml" % self.count
            with open(os.path.join(self.out, name), "wb") as f:
                f.write(content)
            return name


def normalized(text):
    return "".join(text.split()).upper()


class Handler:
    def __init__(self, config, log):
        self.config = config
        self.log = log

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        self.log.event(event="hello", command="EHLO", name=hostname)
        if self.config.get("refuse_ehlo"):
            return ["502 5.5.1 EHLO not implemented"]
        session.host_name = hostname
        return responses

    async def handle_HELO(self, server, session, envelope, hostname):
        self.log.event(event="hello", command="HELO", name=hostname)
        session.host_name = hostname
        return "250 %s" % server.hostname

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        refusal = self.config.get("rcpt_reply")
        self.log.event(event="rcpt", address=address, refused=bool(refusal))
        if refusal:
            return refusal
        envelope.rcpt_tos.append(address)
        return "250 2.1.5 OK"

    async def handle_DATA(self, server, session, envelope):
        refusal = self.config.get("data_reply")
        if refusal:
            self.log.event(event="refused", reply=refusal, size=len(envelope.original_content))
            return refusal
        name = self.log.message(envelope.original_content)
        self.log.event(event="message", file=name, mail_from=envelope.mail_from,
                       rcpt=envelope.rcpt_tos)
        return "250 2.0.0 Message accepted"

    async def handle_QUIT(self, server, session, envelope):
        self.log.event(event="quit")
        return "221 2.0.0 Bye"

    def credentials_ok(self, login, password):
        return (login == self.config["user"].encode("utf-8")
                and password == self.config["password"].encode("utf-8"))

    def authenticator(self, server, session, envelope, mechanism, auth_data):
        ok = self.credentials_ok(auth_data.login, auth_data.password)
        self.log.event(event="auth", mechanism=mechanism, ok=ok)
        return AuthResult(success=ok, handled=False)

    async def auth_CRAM__MD5(self, server, args):
        challenge = ("<%d.%d@localhost>" % (os.getpid(), time.time_ns())).encode()
        answer = await server.challenge_auth(challenge)
        ok = False
        if answer is not MISSING and b" " in answer:
            login, digest = answer.rsplit(b" ", 1)
            expected = hmac.new(self.config["password"].encode("utf-8"), challenge, "md5").hexdigest()
            ok = login == self.config["user"].encode("utf-8") and hmac.compare_digest(
                digest, expected.encode())
        self.log.event(event="auth", mechanism="CRAM-MD5", ok=ok)
        return AuthResult(success=ok, handled=False)

    async def one_time(self, server, args, mechanism, expect_identity):
        identity = MISSING
        if len(args) > 1:
            identity = base64.b64decode(args[1])
        else:
            identity = await server.challenge_auth("")
        ok = False
        if identity is not MISSING and identity == expect_identity:
            answer = await server.challenge_auth(self.config[mechanism.lower() + "_challenge"])
            if answer is not MISSING:
                given = normalized(answer.decode("utf-8", "replace"))
                ok = given in [normalized(e) for e in self.config[mechanism.lower() + "_expected"]]
                self.log.event(event="answer", mechanism=mechanism, text=answer.decode("utf-8", "replace"))
        self.log.event(event="auth", mechanism=mechanism, ok=ok)
        return AuthResult(success=ok, handled=False)

    async def auth_OTP(self, server, args):
        return await self.one_time(server, args, "OTP", b"\0" + self.config["user"].encode("utf-8"))

    async def auth_SKEY(self, server, args):
        return await self.one_time(server, args, "SKEY", self.config["user"].encode("utf-8"))

    async def auth_ANONYMOUS(self, server, args):
        self.log.event(event="auth", mechanism="ANONYMOUS", ok=False)
        return AuthResult(success=False, handled=False)

    async def auth_EXTERNAL(self, server, args):
        self.log.event(event="auth", mechanism="EXTERNAL", ok=False)
        return AuthResult(success=False, handled=False)


def server_context(config, log):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(config["cert"], config["key"])
    if config.get("mode") == "tls-1.1":
        context.set_ciphers("DEFAULT:@SECLEVEL=0")
        context.minimum_version = ssl.TLSVersion.TLSv1
        context.maximum_version = ssl.TLSVersion.TLSv1_1

    def sni(sock, name, ctx):
        log.event(event="sni", name=name)

    context.sni_callback = sni
    return context


def free_port(host):
    with socket.socket(socket.AF_INET6 if ":" in host else socket.AF_INET) as s:
        s.bind((host, 0))
        return s.getsockname()[1]


def run_aiosmtpd(config, log, tls):
    announced = config.get("mechanisms", ["PLAIN", "LOGIN"])
    host = config.get("host", "127.0.0.1")
    port = free_port(host)
    handler = Handler(config, log)
    controller = Controller(
        handler,
        hostname=host,
        port=port,
        ssl_context=server_context(config, log) if tls else None,
        server_hostname="test.lumera.invalid",
        authenticator=handler.authenticator,
        auth_require_tls=False,
        auth_required=config.get("auth_required", True),
        auth_exclude_mechanism=[m for m in MECHANISMS if m not in announced],
    )
    controller.start()
    return port, controller.stop


# A client that never stops answering is left after a minute; its first
# answers are logged.
CHALLENGE_SECONDS = 60
LOGGED_CHALLENGES = 100


def scripted_session(tls, config, log, mode):
    """SMTP just far enough for the modes that keep a client waiting."""
    announced = " ".join(config.get("mechanisms", ["PLAIN", "LOGIN"]))
    byte_seconds = float(config.get("byte_seconds", 1))
    reader = tls.makefile("rb")

    def reply(text):
        data = text.encode("ascii")
        if mode != "drip":
            tls.sendall(data)
            return
        for i in range(len(data)):
            tls.sendall(data[i:i + 1])
            time.sleep(byte_seconds)

    reply("220 test.lumera.invalid ESMTP\r\n")
    challenges = 0
    while True:
        line = reader.readline(4096)
        if not line:
            return
        text = line.rstrip(b"\r\n")
        verb = text.split(b" ", 1)[0].upper()
        if challenges:
            if challenges <= LOGGED_CHALLENGES:
                log.event(event="sasl", text="*" if text == b"*" else "answer")
            if time.monotonic() - challenged > CHALLENGE_SECONDS:
                return
            challenges += 1
            reply("334 \r\n")
        elif verb == b"EHLO":
            log.event(event="hello", command="EHLO", name=text.decode("ascii", "replace").split()[-1])
            reply("250-test.lumera.invalid\r\n250 AUTH %s\r\n" % announced)
        elif verb == b"AUTH":
            mechanism = text.split(b" ")[1].decode("ascii", "replace").upper()
            log.event(event="auth", mechanism=mechanism, ok=mode != "auth-forever")
            if mode == "auth-forever":
                challenges = 1
                challenged = time.monotonic()
                reply("334 \r\n")
            else:
                reply("235 OK\r\n")
        elif verb in (b"MAIL", b"RCPT"):
            reply("250 OK\r\n")
        elif verb == b"DATA":
            reply("354 Go\r\n")
            while line not in (b".\r\n", b".\n", b""):
                line = reader.readline(65536)
            log.event(event="data-end")
            if mode == "stall-data":
                # Holds the connection until the client gives up.
                while reader.readline(4096):
                    pass
                return
            if mode == "slow-data-end":
                time.sleep(float(config["data_end_seconds"]))
            reply("250 OK\r\n")
        elif verb == b"QUIT":
            log.event(event="quit")
            reply("221 Bye\r\n")
            return
        else:
            reply("502 No\r\n")


def run_raw(config, log, mode):
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    context = server_context(config, log) if mode != "silent-tcp" else None
    held = []

    def serve():
        while True:
            try:
                connection, _ = listener.accept()
            except OSError:
                return
            held.append(connection)
            threading.Thread(target=session, args=(connection,), daemon=True).start()

    def session(connection):
        try:
            if mode == "silent-tcp":
                return
            tls = context.wrap_socket(connection, server_side=True)
            held.append(tls)
            log.event(event="tls", version=tls.version())
            if mode == "silent-tls":
                return
            if mode in SCRIPTED_MODES:
                scripted_session(tls, config, log, mode)
                tls.close()
                return
            tls.sendall(b"220 test.lumera.invalid ESMTP\r\n")
            if mode == "tls-1.1":
                return
            line = tls.recv(1024)
            log.event(event="hello", command="EHLO", name=line.decode("ascii", "replace").split()[-1])
            tls.sendall(b"250-test.lumera.invalid\r\n250-AUTH PLAIN LOGIN\r\n250 HELP\r\n")
            tls.close()
        except (OSError, ssl.SSLError) as error:
            log.event(event="error", text=str(error))

    threading.Thread(target=serve, daemon=True).start()

    def stop():
        listener.close()
        for connection in held:
            try:
                connection.close()
            except OSError:
                pass

    return listener.getsockname()[1], stop


def main():
    config = json.loads(sys.stdin.readline())
    os.makedirs(config["out"], exist_ok=True)
    log = Log(config["out"])
    mode = config.get("mode", "smtps")
    if mode in ("smtps", "plain"):
        port, stop = run_aiosmtpd(config, log, mode == "smtps")
    else:
        port, stop = run_raw(config, log, mode)
    print("READY %d" % port, flush=True)
    # The test holds standard input open for as long as the server is wanted.
    sys.stdin.read()
    stop()


if __name__ == "__main__":
    main()
