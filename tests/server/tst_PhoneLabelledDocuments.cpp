/*
 * Checks how a layout document gets its button labels from the key and output tables, and that the
 * result is reused while document and tables stay equal. One PhoneLabelledDocuments object
 * receives all the requests, so later calls meet the results of earlier ones.
 */
#include <QTest>

#include "ModelStateFixture.h"
#include "server/PhoneLabelledDocuments.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Sets only the pause label, which lets the test tell two documents apart and see that a label set
// by hand survives the labelling.
GamepadCustomization keypadLabelled(const QString& pause) {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    document.labelOverrides[GameButton::pause] = pause;
    return document.normalized();
}

QString jumpLabel(const PhoneLabelledDocuments::Labelled& labelled) {
    return labelled.document->labelOverrides.at(GameButton::jump);
}

}  // namespace

class TestPhoneLabelledDocuments : public QObject {
    Q_OBJECT

private slots:
    // A message labels and writes each document once: an equal document with the same tables, even held in
    // another copy, takes the first one's result; another document or other tables are labelled anew.
    void equalDocumentsWithEqualTablesAreLabelledOnce() {
        const GamepadCustomization layout = keypadLabelled(QStringLiteral("Stop"));
        const GamepadCustomization sameCopy = layout;
        const GamepadCustomization other = keypadLabelled(QStringLiteral("Halt"));
        const KeyBindingTable keys{{GameButton::jump, key(1)}};
        const KeyBindingTable otherKeys{{GameButton::jump, key(11)}};
        const OutputBindingTable outputs;
        // Jump is bound in both tables here. The label then comes from the output binding's
        // summary and not from key(1).
        const OutputBindingTable otherOutputs{
            {GameButton::jump, MacControlOutputBinding{key(36), {VirtualGamepadButton::south}}}};

        PhoneLabelledDocuments documents;
        const auto first = documents.labelled(layout, keys, outputs);
        QCOMPARE(jumpLabel(first), key(1).displayText());
        QCOMPARE(first.document->labelOverrides.at(GameButton::pause), QStringLiteral("Stop"));
        // Compares the JSON as text: the written form must be that of the labelled document, not
        // of the one passed in.
        QCOMPARE(json::compactJson(first.written),
                 json::compactJson(json::JsonCodec<GamepadCustomization>::encode(*first.document)));
        // sameCopy is a separate object, so the earlier result can only be found by comparing
        // values, not addresses.
        QCOMPARE(documents.labelled(sameCopy, keys, outputs).document, first.document);

        const auto byOtherKeys = documents.labelled(layout, otherKeys, outputs);
        QCOMPARE(jumpLabel(byOtherKeys), key(11).displayText());
        const auto byOtherOutputs = documents.labelled(layout, keys, otherOutputs);
        QCOMPARE(jumpLabel(byOtherOutputs), otherOutputs.at(GameButton::jump).summaryText());
        const auto otherDocument = documents.labelled(other, keys, outputs);
        QCOMPARE(otherDocument.document->labelOverrides.at(GameButton::pause), QStringLiteral("Halt"));
    }
};

QTEST_GUILESS_MAIN(TestPhoneLabelledDocuments)
#include "tst_PhoneLabelledDocuments.moc"
