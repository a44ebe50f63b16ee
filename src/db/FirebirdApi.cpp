/*
 * Caches the client library's master interface and dispatcher in function-local statics on first
 * use, and turns an engine status vector into a DatabaseError built from the formatted text, the
 * SQL code and the leading GDS code.
 */
#include "FirebirdApi.h"
#include "TextCodec.h"

#include <firebird/Interface.h>

#include <vector>

namespace db::fb {

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util()
{
    return master()->getUtilInterface();
}

Firebird::IProvider *dispatcher()
{
    static Firebird::IProvider *p = master()->getDispatcher();
    return p;
}

QString formatStatus(const Firebird::IStatus *status)
{
    std::vector<char> buf(16384);
    const unsigned n =
        util()->formatStatus(buf.data(), unsigned(buf.size()), const_cast<Firebird::IStatus *>(status));
    return decodeText(buf.data(), qsizetype(std::min<size_t>(n, buf.size()))).trimmed();
}

DatabaseError errorFromStatus(const Firebird::IStatus *status)
{
    const ISC_STATUS *vec = const_cast<Firebird::IStatus *>(status)->getErrors();
    const int sqlCode = isc_sqlcode(vec);
    long gds = 0;
    // The GDS code is taken only when the vector starts with a gds argument; otherwise it stays 0.
    if (vec && vec[0] == isc_arg_gds)
        gds = long(vec[1]);
    return DatabaseError(formatStatus(status), sqlCode, gds);
}

} // namespace db::fb
