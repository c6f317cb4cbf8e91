"""Parses a received message with Python's email package and prints what
the mail tests check, as JSON: headers decoded, parts with their bytes in
Base64."""

import base64
import email
import email.header
import email.policy
import json
import sys


def decoded(value):
    return str(email.header.make_header(email.header.decode_header(value)))


def main():
    with open(sys.argv[1], "rb") as f:
        message = email.message_from_binary_file(f, policy=email.policy.compat32)
    result = {
        "subject": decoded(message["Subject"]),
        "from": message["From"],
        "to": message["To"],
        "date": message["Date"],
        "content_type": message.get_content_type(),
        "parts": [],
    }
    for part in message.walk():
        if part.is_multipart():
            continue
        result["parts"].append({
            "content_type": part.get_content_type(),
            "charset": part.get_content_charset(),
            "transfer": part.get("Content-Transfer-Encoding"),
            "filename": part.get_filename(),
            "disposition": part.get_content_disposition(),
            "payload": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
        })
    print(json.dumps(result))


if __name__ == "__main__":
    main()
