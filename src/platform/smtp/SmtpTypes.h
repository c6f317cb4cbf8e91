#pragma once

// How long the client waits, in milliseconds. A wait that runs out ends
// the attempt as failed. Each wait is also cut short by what remains of
// DeliveryMs, so that no server can hold one session longer than that.
struct SmtpTimeouts
{
    int ConnectMs = 15000;   // host lookup and TCP connection
    int ReplyMs = 60000;     // TLS negotiation, each reply, each write
    int QuitMs = 10000;      // the reply to QUIT, after the message went out
    int DeliveryMs = 120000; // the whole session from Connect: sign-in, transfer and QUIT
};

// Why an attempt failed, for callers that report or test it.
enum class SmtpFailure
{
    None,
    Settings,    // no host, or an address the client will not send
    Connect,     // no TCP connection
    Timeout,     // a wait ran out
    Closed,      // the server closed the connection
    Tls,         // TLS could not be negotiated
    Certificate, // the server's certificate failed verification
    Protocol,    // a reply that is not SMTP
    Greeting,    // no 220 greeting
    Hello,       // neither EHLO nor HELO accepted
    Sender,      // MAIL FROM refused
    Recipient,   // RCPT TO refused
    Data,        // DATA or the message refused
};
