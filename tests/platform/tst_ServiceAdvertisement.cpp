/*
 * Checks how a computer name becomes the name and TXT record of a network service, and how an
 * advertiser settles on another name when the wanted one is taken. The naming rules are tested as
 * plain functions from text to text. The publishing tests drive a fake advertiser: publish() only
 * says whether the request was accepted, and the outcome follows as a published or failed signal.
 * Tests that wait for an outcome therefore attach their spies before calling publish() and then
 * let the event loop run.
 */
#include <QSignalSpy>
#include <QTest>

#include "platform/FakeServiceAdvertiser.h"
#include "platform/ServiceAdvertisement.h"

using namespace tavelo;

class tst_ServiceAdvertisement : public QObject {
    Q_OBJECT

private slots:
    void serviceNameFollowsTheComputerName_data() {
        QTest::addColumn<QString>("computerName");
        QTest::addColumn<QString>("serviceName");
        QTest::newRow("plain") << QStringLiteral("Ada's Laptop") << QStringLiteral("Tavelo on Ada's Laptop");
        QTest::newRow("surrounding blanks and breaks")
            << QStringLiteral("  studio-pc\n") << QStringLiteral("Tavelo on studio-pc");
        // Nothing is left after trimming, so the fixed name is used, without the "Tavelo on "
        // prefix.
        QTest::newRow("blanks only") << QStringLiteral(" \t\n ") << QStringLiteral("Tavelo Mac");
        QTest::newRow("empty") << QString() << QStringLiteral("Tavelo Mac");
        // 63 bytes is all a DNS label holds; the cut never splits a character.
        QTest::newRow("long name is cut")
            << QString(80, u'x') << QStringLiteral("Tavelo on ") + QString(53, u'x');
        // Each é is two bytes in UTF-8: 10 + 52 = 62 bytes, so all 26 fit.
        QTest::newRow("cut keeps whole characters")
            << QString(26, u'é') << QStringLiteral("Tavelo on ") + QString(26, u'é');
        // 10 + 2 + 25 * 2 = 62 bytes; a 26th é would need 64, so the name ends one byte short of
        // the limit rather than with half a character.
        QTest::newRow("cut before a multi-byte character")
            << QStringLiteral("ab") + QString(30, u'é') << QStringLiteral("Tavelo on ab") + QString(25, u'é');
    }
    void serviceNameFollowsTheComputerName() {
        QFETCH(QString, computerName);
        QFETCH(QString, serviceName);
        const QString name = ServiceAdvertisement::serviceNameForComputer(computerName);
        QCOMPARE(name, serviceName);
        // The limit counts UTF-8 bytes, so QString's own length would be the wrong measure for
        // names such as the é rows.
        QVERIFY(name.toUtf8().size() <= ServiceAdvertisement::kMaxNameBytes);
    }

    void serverServiceCarriesTypeDomainAndTxtKeys() {
        // A blank computer name shows that forServer() applies the same fallback name, and that
        // the TXT record repeats the final service name, not the raw input.
        const ServiceAdvertisement service = ServiceAdvertisement::forServer(
            QStringLiteral("9C5E3F43-4B0B-4E86-8B58-6D0B0B1F6A10"), QStringLiteral(" "), 51234);
        QCOMPARE(service.name, QStringLiteral("Tavelo Mac"));
        QCOMPARE(service.type, QStringLiteral("_tavelo._tcp."));
        QCOMPARE(service.domain, QStringLiteral("local."));
        QCOMPARE(service.port, quint16(51234));
        // The comparison is between lists, so the order of the entries counts too: id first, then
        // name.
        const QList<ServiceAdvertisement::TxtEntry> txt{
            {QByteArrayLiteral("id"), QByteArrayLiteral("9C5E3F43-4B0B-4E86-8B58-6D0B0B1F6A10")},
            {QByteArrayLiteral("name"), QByteArrayLiteral("Tavelo Mac")}};
        QCOMPARE(service.txtRecord, txt);
        QCOMPARE(ServiceAdvertisement::forServer(QStringLiteral("x"), QStringLiteral("Zoë"), 1)
                     .txtRecord.at(1)
                     .second,
                 QStringLiteral("Tavelo on Zoë").toUtf8());
    }

    void alternativeNamesCountUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        // Counting starts at 2, since the unnumbered name stands for the first.
        QTest::newRow("first rename")
            << QStringLiteral("Tavelo on Ada") << QStringLiteral("Tavelo on Ada #2");
        QTest::newRow("second rename")
            << QStringLiteral("Tavelo on Ada #2") << QStringLiteral("Tavelo on Ada #3");
        QTest::newRow("tenth rename")
            << QStringLiteral("Tavelo on Ada #9") << QStringLiteral("Tavelo on Ada #10");
        // Only a whole number after the last " #" counts.
        QTest::newRow("number inside the name")
            << QStringLiteral("Tavelo on #5 Ada") << QStringLiteral("Tavelo on #5 Ada #2");
        QTest::newRow("mark without a number")
            << QStringLiteral("Tavelo on Ada #x") << QStringLiteral("Tavelo on Ada #x #2");
        // QString's number parsing would accept "+4", so only digits may count as a number here;
        // otherwise this would become "Ada #5".
        QTest::newRow("mark with a sign") << QStringLiteral("Ada #+4") << QStringLiteral("Ada #+4 #2");
    }
    void alternativeNamesCountUp() {
        QFETCH(QString, name);
        QFETCH(QString, next);
        QCOMPARE(ServiceAdvertisement::alternativeName(name), next);
    }

    void alternativeOfAFullLengthNameStaysWithinTheLimit() {
        // 40 é are cut to 26, giving 62 bytes. Adding " #2" would make 65, so the base has to lose
        // at least one more é to make room for the mark.
        const QString full = ServiceAdvertisement::serviceNameForComputer(QString(40, u'é'));
        const QString next = ServiceAdvertisement::alternativeName(full);
        QVERIFY(next.endsWith(QStringLiteral(" #2")));
        QVERIFY(next != full);
        QVERIFY(next.toUtf8().size() <= ServiceAdvertisement::kMaxNameBytes);
        // A replacement character would show that the cut went through the middle of a UTF-8
        // sequence.
        QVERIFY(!next.contains(QChar::ReplacementCharacter));
    }

    void collisionsRenameUntilANameIsFree() {
        FakeServiceAdvertiser advertiser;
        advertiser.claimNameElsewhere(QStringLiteral("Tavelo on Ada"));
        advertiser.claimNameElsewhere(QStringLiteral("Tavelo on Ada #2"));
        QSignalSpy published(&advertiser, &ServiceAdvertiser::published);
        const ServiceAdvertisement service =
            ServiceAdvertisement::forServer(QStringLiteral("id-1"), QStringLiteral("Ada"), 8765);
        QVERIFY(advertiser.publish(service).ok());
        QVERIFY(published.wait());
        // Taking the signal out empties the spy, so the check after the later collision reads the
        // new name and not this one.
        QCOMPARE(published.takeFirst().at(0).toString(), QStringLiteral("Tavelo on Ada #3"));
        QCOMPARE(advertiser.publishedName(), QStringLiteral("Tavelo on Ada #3"));
        // The TXT record still names the service as the helper presents itself.
        QCOMPARE(advertiser.advertised()->txtRecord, service.txtRecord);

        // Another host taking the name later moves us on again.
        advertiser.simulateCollision();
        // The count goes on from the name in use, #3, rather than starting again from the
        // original.
        QVERIFY(published.wait());
        QCOMPARE(published.takeFirst().at(0).toString(), QStringLiteral("Tavelo on Ada #4"));
    }

    void endlessCollisionsGiveUp() {
        FakeServiceAdvertiser advertiser;
        QString name = QStringLiteral("Tavelo on Ada");
        // The bound is inclusive because the original name is claimed as well as each of the
        // kMaxCollisionRenames alternatives; with one name fewer, the last rename would succeed.
        for (int i = 0; i <= ServiceAdvertiser::kMaxCollisionRenames; ++i) {
            advertiser.claimNameElsewhere(name);
            name = ServiceAdvertisement::alternativeName(name);
        }
        QSignalSpy published(&advertiser, &ServiceAdvertiser::published);
        QSignalSpy failed(&advertiser, &ServiceAdvertiser::failed);
        // The request is still accepted: running out of names is only discovered later and
        // reported through failed.
        QVERIFY(
            advertiser
                .publish(ServiceAdvertisement::forServer(QStringLiteral("id-1"), QStringLiteral("Ada"), 8765))
                .ok());
        QVERIFY(failed.wait());
        QVERIFY(published.isEmpty());
        QVERIFY(advertiser.publishedName().isEmpty());
    }

    void republishingReplacesTheEarlierService() {
        FakeServiceAdvertiser advertiser;
        QSignalSpy published(&advertiser, &ServiceAdvertiser::published);
        QVERIFY(
            advertiser
                .publish(ServiceAdvertisement::forServer(QStringLiteral("id-1"), QStringLiteral("Ada"), 8765))
                .ok());
        // Published again before the event loop has run, so the first request is still waiting for
        // its outcome.
        QVERIFY(advertiser
                    .publish(
                        ServiceAdvertisement::forServer(QStringLiteral("id-1"), QStringLiteral("Ada"), 50123))
                    .ok());
        QVERIFY(published.wait());
        // Gives a late signal from the first request the chance to arrive before the spy is
        // counted.
        QCoreApplication::processEvents();
        // The first request's outcome is stale and never reported.
        QCOMPARE(published.size(), 1);
        QCOMPARE(advertiser.advertised()->port, quint16(50123));
        advertiser.stop();
        QVERIFY(!advertiser.advertised().has_value());
        QVERIFY(advertiser.publishedName().isEmpty());
    }

    void missingDaemonFailsAtOnce() {
        FakeServiceAdvertiser advertiser;
        advertiser.setDaemonRunning(false);
        // Unlike a collision, a missing daemon is reported by the return value itself, so there is
        // no signal to wait for.
        const Result<void> result = advertiser.publish(
            ServiceAdvertisement::forServer(QStringLiteral("id"), QStringLiteral("Ada"), 8765));
        QVERIFY(!result.ok());
        QVERIFY(result.error().contains(QStringLiteral("Daemon not running")));
        QVERIFY(!advertiser.advertised().has_value());
    }
};

// The spies wait in an event loop, which needs an application object, though not a GUI one.
QTEST_GUILESS_MAIN(tst_ServiceAdvertisement)
#include "tst_ServiceAdvertisement.moc"
