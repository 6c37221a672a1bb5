#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "protocol/coding/Result.h"

namespace tavelo {

// Notifications between the helper and its companion processes (the command-line tool, a process that
// rewrites the profile store). A notification has a name and a user info of named values; data items
// travel as raw bytes (QByteArray), texts as QString.
//
// Names live in the "com.larkspan.TaveloMac." family; the part after it becomes the member of the signal.
class NotificationCenter {
public:
    using ObserverToken = quint64;
    using Handler = std::function<void(const QVariantMap& userInfo)>;

    static constexpr QLatin1StringView objectPath{"/com/larkspan/TaveloMac"};
    static constexpr QLatin1StringView interfaceName{"com.larkspan.TaveloMac"};
    static constexpr QLatin1StringView cliCommand{"com.larkspan.TaveloMac.cliCommand"};
    static constexpr QLatin1StringView profileStoreChanged{"com.larkspan.TaveloMac.profileStoreChanged"};

    virtual ~NotificationCenter() = default;

    // From any thread. Fails for a name outside the family and for values that cannot travel.
    virtual Result<void> post(const QString& name, const QVariantMap& userInfo) = 0;

    // The handler runs on the main thread, once per notification of that name from any sender, until
    // the observer is removed; notifications sent after this returns are seen. From any thread.
    virtual Result<ObserverToken> addObserver(const QString& name, Handler handler) = 0;
    // Unknown or already removed tokens are ignored. Once it returns, the handler is not called again
    // by deliveries that start afterwards.
    virtual void removeObserver(ObserverToken token) = 0;

    // The signal member a notification name maps to ("cliCommand"), or why the name is refused.
    static Result<QString> memberName(const QString& name);
    // Why a user info cannot travel, if it cannot.
    static Result<void> checkUserInfo(const QVariantMap& userInfo);

    // The data item under `key`: its bytes when the value is data, none when it is absent or of another
    // kind (a text is not data). A byte string typed in GLib's text form (gdbus emit ... <b'{...}'>)
    // arrives with a terminating nul that is not part of the data; one trailing nul is dropped, which
    // cannot change a JSON text.
    static std::optional<QByteArray> dataItem(const QVariantMap& userInfo, const QString& key);
};

}  // namespace tavelo
