// zavnews-crypt encrypt|decrypt IN OUT: the ticker's file cipher on the command line, with its built-in key.
#include "net/OneCrypt.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Returns 1 so that main can hand it straight back as the failing exit status.
int usage() {
    std::fputs("usage: zavnews-crypt encrypt|decrypt IN OUT\n", stderr);
    return 1;
}

} // namespace

// Takes exactly three arguments after the program name; any other count, or an unknown command,
// prints usage and exits with 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return usage();
    const QString& command = args.at(1);
    const QString& in = args.at(2);
    const QString& out = args.at(3);
    const zavnews::OneCrypt crypt;
    // Only CryptError is caught and turned into a message and exit status 1; any other exception
    // leaves main.
    try {
        if (command == u"encrypt"_s)
            crypt.EncryptFileA(zavnews::OneCrypt::builtInKey(), in, out);
        else if (command == u"decrypt"_s)
            crypt.DecryptFileA(zavnews::OneCrypt::builtInKey(), in, out);
        else
            return usage();
    } catch (const zavnews::CryptError& error) {
        // The message names the command that failed.
        std::fprintf(stderr, "zavnews-crypt: %s failed: %s\n", qPrintable(command), error.what());
        return 1;
    }
    return 0;
}
