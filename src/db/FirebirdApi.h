#pragma once

// Internal to the db layer: access to the client library's master interface
// and the conversion of its status vectors into DatabaseError.

#include "DatabaseError.h"

#include <firebird/Interface.h>

#include <functional>

namespace db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *dispatcher();

using Status = Firebird::ThrowStatusWrapper;

// Formats a status vector the way the engine prints it: one line per entry.
QString formatStatus(const Firebird::IStatus *status);
DatabaseError errorFromStatus(const Firebird::IStatus *status);

// Runs body with a throwing status wrapper and turns any engine failure into
// a DatabaseError. The wrapper is disposed of on every path.
template <typename F> auto call(F &&body) -> decltype(body(static_cast<Status *>(nullptr)))
{
    Status status(master()->getStatus());
    struct Dispose
    {
        Status &s;
        ~Dispose() { s.dispose(); }
    } dispose{status};
    try {
        return body(&status);
    } catch (const Firebird::FbException &e) {
        throw errorFromStatus(e.getStatus());
    }
}

} // namespace db::fb
