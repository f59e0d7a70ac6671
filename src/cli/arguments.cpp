/*
 * Sorts a command's arguments into plain arguments, option values and flags in a single pass, and
 * stops at the first unknown option or the first option missing its value, with error set.
 */
#include "cli/arguments.h"

namespace cli {

Arguments parseArguments(const QStringList& arguments, const QStringList& valueOptions,
                         const QStringList& flags)
{
    Arguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Everything after "--" is plain, even arguments that start with "-".
        if (argument == u"--") {
            parsed.plain += arguments.mid(i + 1);
            break;
        }
        // A lone "-" counts as a plain argument.
        if (!argument.startsWith(u'-') || argument == u"-") {
            parsed.plain.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        // For example, "--into=PROJECT" gives the name "--into" and the value "PROJECT".
        const QString name = equals < 0 ? argument : argument.first(equals);
        if (valueOptions.contains(name)) {
            if (equals >= 0) {
                parsed.values.insert(name, argument.sliced(equals + 1));
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as the value even if it starts with "-". A repeated
                // option keeps its last value.
                parsed.values.insert(name, arguments[++i]);
            } else {
                parsed.error = QStringLiteral("%1 needs a value").arg(name);
                return parsed;
            }
        } else if (flags.contains(argument)) {
            parsed.flags.insert(argument);
        } else {
            parsed.error = QStringLiteral("unknown option %1").arg(argument);
            return parsed;
        }
    }
    return parsed;
}

} // namespace cli
