/*
 * Checks the message queue that processes share through a block of memory, and the manager that
 * passes its messages on to handlers. The first word of the block is the version and the second
 * the offset where the records end; records start at offset 8, and reading everything sets the end
 * back to 8. Most tests run on an in-process block, so they can write words directly and imitate
 * another process or damaged data. The manager sends and receives when the Periodic signal is
 * emitted, and hands out what is left when it is destroyed. Kind names are registered once for all
 * tests, so a test that clears them has to register them again.
 */
#include "Foundation/Core/GSignal.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Platform/GIPCManager.h"
#include "Foundation/Platform/GIPCName.h"
#include "Foundation/Platform/GIPCQueue.h"
#include "Foundation/Platform/GPlatformLayer.h"
#include "InProcessBlock.h"

#include <QTest>

namespace {
// A queue with `room` bytes for records after the header: version 1, end 8.
struct QueueFixture
{
    // The extra 4 bytes do not count as room: the end may run from 8 up to 8 + room. The version
    // and the end are written before the stream is made.
    explicit QueueFixture(int room)
    {
        auto owned = std::make_unique<InProcessBlock>(4 + 8 + room);
        // The stream takes over the block on the next lines, so the plain pointer is kept for
        // looking inside. It stays valid as long as the stream lives, also after a manager has
        // adopted it.
        block = owned.get();
        block->setWordAt(0, 1);
        block->setWordAt(4, 8);
        queue = std::make_unique<GSharedMemoryStream>(GBuffer("TestQueue"), std::move(owned));
    }
    int end() const { return block->wordAt(4); }
    // A record with any tag and body, written as another process would.
    void appendRaw(std::int32_t tag, std::int32_t length, std::initializer_list<std::int32_t> words)
    {
        // The length is written as given and is not checked against the words, so a caller has to
        // pass 4 bytes per word for a sound record.
        int offset = end();
        block->setWordAt(offset, tag);
        block->setWordAt(offset + 4, length);
        offset += 8;
        for (std::int32_t word : words) {
            block->setWordAt(offset, word);
            offset += 4;
        }
        // Moving the end is what makes the record part of the queue.
        block->setWordAt(4, offset);
    }
    InProcessBlock* block;
    std::unique_ptr<GSharedMemoryStream> queue;
};

// Returns the code of the exception raised, or 0 if there was none. Exceptions of other types pass
// through and fail the test.
std::uint32_t queueCodeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const GException& e) {
        return e.getCode();
    }
    return 0;
}

// Records the payloads it gets; may remove another handler on its first call.
class RecordingHandler : public GIPCHandler
{
public:
    void handleIPCMessage(const GIPCMessage& message) override
    {
        received.push_back(message.payload.toStdString());
        // Acts only if a test has set both pointers. The removal happens in the middle of a
        // delivery, which is the case the manager has to survive.
        if (manager && victim) {
            manager->removeHandler(message.kind, victim);
            // Cleared so that later messages do not remove the handler again.
            victim = nullptr;
        }
    }
    std::vector<std::string> received;
    GIPCManager* manager = nullptr;
    GIPCHandler* victim = nullptr;
};

std::string payloadOf(const GIPCMessageHandle& message)
{
    return message->payload.toStdString();
}
}

class tst_GIPCQueue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        GPlatformLayer::Initialize();
        GIPCKinds::registerBuiltInKinds();
    }
    void cleanupTestCase() { GPlatformLayer::Terminate(); }

    void kindNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "P";
        QTest::newRow("2") << 2 << "G";
        QTest::newRow("3") << 3 << "M";
        QTest::newRow("101") << 101 << "MQ";
        QTest::newRow("102") << 102 << "PS";
        QTest::newRow("201") << 201 << "GIPC";
        QTest::newRow("202") << 202 << "GIPCTest";
        // An unknown kind gives an empty name and raises nothing.
        QTest::newRow("never registered") << 7 << "";
    }
    void kindNames()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(GIPCKinds::kindName(static_cast<std::uint32_t>(kind)).bytes().toStdString()),
                 name);
    }

    void registeringAgainReplacesAndClearingEmpties()
    {
        GIPCKinds::registerKind(3, "Other");
        QCOMPARE(GIPCKinds::kindName(3).bytes().toStdString(), std::string("Other"));
        GIPCKinds::clearKinds();
        QVERIFY(GIPCKinds::kindName(1).isEmpty());
        // Brings back "M" and also restores the names for the tests that follow.
        GIPCKinds::registerBuiltInKinds();
        QCOMPARE(GIPCKinds::kindName(3).bytes().toStdString(), std::string("M"));
    }

    void queueNames()
    {
        // The parts are the name of kind 1, the process id, the name of kind 101 and the second
        // argument.
        QCOMPARE(GIPCQueue::queueName(1234, 0).bytes().toStdString(), std::string("P1234MQ0"));
        // The minus sign is not allowed in a name, so a negative process id fails with the same
        // code as any other foreign character.
        QCOMPARE(queueCodeOf([] { GIPCQueue::queueName(-1234, 0); }), 40162u);
    }

    void namesRefuseForeignCharacters_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters digits underscore") << QByteArray("Ab_09") << true;
        // An empty name passes the check, as there is no character to refuse.
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("blank") << QByteArray("a b") << false;
        QTest::newRow("slash") << QByteArray("a/b") << false;
        QTest::newRow("backslash") << QByteArray("a\\b") << false;
        QTest::newRow("latin-1") << QByteArray("caf\xe9") << false;
    }
    void namesRefuseForeignCharacters()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        // The length is passed along, and 0 stands for "no exception".
        QCOMPARE(queueCodeOf([&] { GIPCName name(GBuffer(text.constData(), text.size())); }), valid ? 0u : 40162u);
    }

    void postedMessagesAreReadOnceInOrder()
    {
        QueueFixture f(100);
        QVERIFY(GIPCQueue::postFrom(*f.queue, 11, 5, GBuffer("one")));
        QVERIFY(GIPCQueue::postFrom(*f.queue, 12, 6, GBuffer("")));
        // Each record takes 20 bytes and its payload: 8 for tag and length and 12 for three words
        // of message header. "one" needs 23 and the empty payload 20, so the end is 51.
        QCOMPARE(f.end(), 8 + 23 + 20);
        std::vector<GIPCMessageHandle> messages;
        GIPCQueue::readAll(*f.queue, messages);
        QCOMPARE(messages.size(), std::size_t(2));
        QCOMPARE(messages[0]->sender, 11);
        QCOMPARE(messages[0]->kind, 5);
        QCOMPARE(payloadOf(messages[0]), std::string("one"));
        QCOMPARE(messages[1]->kind, 6);
        QVERIFY(messages[1]->payload.isEmpty());
        // Reading empties the queue by moving the end back to the first record.
        QCOMPARE(f.end(), 8);
        GIPCQueue::readAll(*f.queue, messages);
        // The vector still held two messages before this call, so readAll() replaces its content
        // and does not append.
        QVERIFY(messages.empty());
    }

    void postNeedsRoomForTheWholeRecord()
    {
        // The record for "abc" needs 23 bytes and there are 22. The post is refused as a whole,
        // and the end does not move.
        QueueFixture f(3 + 19);
        QVERIFY(!GIPCQueue::postFrom(*f.queue, 1, 1, GBuffer("abc")));
        QCOMPARE(f.end(), 8);
        // Exactly 23 bytes: a record may fill the block to its last byte.
        QueueFixture exact(3 + 20);
        QVERIFY(GIPCQueue::postFrom(*exact.queue, 1, 1, GBuffer("abc")));
        QCOMPARE(exact.end(), 8 + 23);
    }

    void postUnlessQueuedPostsOnce()
    {
        QueueFixture f(100);
        QVERIFY(GIPCQueue::postUnlessQueued(*f.queue, 1, 9, GBuffer("same")));
        // Returns true although nothing is added, because the message is already waiting. The
        // sender differs from the first post, so kind and payload decide what counts as the same.
        QVERIFY(GIPCQueue::postUnlessQueued(*f.queue, 2, 9, GBuffer("same")));
        QVERIFY(GIPCQueue::postUnlessQueued(*f.queue, 2, 9, GBuffer("other")));
        std::vector<GIPCMessageHandle> messages;
        GIPCQueue::readAll(*f.queue, messages);
        QCOMPARE(messages.size(), std::size_t(2));
    }

    void otherRecordsAreSkipped()
    {
        QueueFixture f(100);
        QVERIFY(GIPCQueue::postFrom(*f.queue, 1, 1, GBuffer("a")));
        // Tag 2 marks something other than a message. Its length of 8 leads the reader across the
        // two words to the next record.
        f.appendRaw(2, 8, {77, 78});
        QVERIFY(GIPCQueue::postFrom(*f.queue, 1, 2, GBuffer("b")));
        std::vector<GIPCMessageHandle> messages;
        GIPCQueue::readAll(*f.queue, messages);
        QCOMPARE(messages.size(), std::size_t(2));
        QCOMPARE(payloadOf(messages[1]), std::string("b"));
        // The skipped record is gone as well, since the whole queue is emptied.
        QCOMPARE(f.end(), 8);
    }

    // Each damage follows one good message, which is answered; the queue stays as it was.
    void damagedQueueStopsReadingAndStaysUnchanged_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("words");
        // Followed blindly, this length would lead the reader backwards.
        QTest::newRow("negative length") << 2 << -8 << QList<int>{0, 0};
        QTest::newRow("length past the end") << 2 << 400 << QList<int>{0, 0};
        // A message needs at least 12 bytes for its three words, and this one claims 4.
        QTest::newRow("message shorter than its header") << 1 << 4 << QList<int>{0};
        // The record has 16 bytes, 12 of them header. That leaves 4 for a payload that claims 9.
        QTest::newRow("payload longer than the record") << 1 << 16 << QList<int>{1, 1, 9, 0};
        QTest::newRow("negative payload") << 1 << 12 << QList<int>{1, 1, -4};
    }
    void damagedQueueStopsReadingAndStaysUnchanged()
    {
        QFETCH(int, tag);
        QFETCH(int, length);
        QFETCH(QList<int>, words);
        QueueFixture f(100);
        QVERIFY(GIPCQueue::postFrom(*f.queue, 1, 1, GBuffer("good")));
        // Written word by word, because appendRaw() takes an initializer list and the words of a
        // row come as a QList.
        int offset = f.end();
        f.block->setWordAt(offset, tag);
        f.block->setWordAt(offset + 4, length);
        offset += 8;
        for (int word : words) {
            f.block->setWordAt(offset, word);
            offset += 4;
        }
        f.block->setWordAt(4, offset);
        std::vector<GIPCMessageHandle> messages;
        GIPCQueue::readAll(*f.queue, messages);
        QCOMPARE(messages.size(), std::size_t(1));
        // The end is not set back, so the damaged data stays in place and nothing is overwritten.
        QCOMPARE(f.end(), offset);
        // This call has to search the queue for an equal message first, so it meets the damage and
        // refuses to post.
        QVERIFY(!GIPCQueue::postUnlessQueued(*f.queue, 1, 3, GBuffer("x")));
        QCOMPARE(f.end(), offset);
        // Leaving early on damage must still release the lock, or the next user of the queue would
        // wait for it.
        QCOMPARE(f.queue->lockDepth(), 0);
    }

    void endOutsideTheBlockRefusesEverything_data()
    {
        QTest::addColumn<int>("end");
        // Offset 4 lies inside the header; the next row lies far beyond a block of 112 bytes.
        QTest::newRow("before the records") << 4;
        QTest::newRow("past the block") << 1000;
        QTest::newRow("negative") << -100;
    }
    void endOutsideTheBlockRefusesEverything()
    {
        QFETCH(int, end);
        QueueFixture f(100);
        f.block->setWordAt(4, end);
        QVERIFY(!GIPCQueue::postFrom(*f.queue, 1, 1, GBuffer("a")));
        std::vector<GIPCMessageHandle> messages;
        GIPCQueue::readAll(*f.queue, messages);
        QVERIFY(messages.empty());
        // The bad end is left as found, not repaired.
        QCOMPARE(f.end(), end);
    }

    void messageForAProcessWithoutQueueIsDropped()
    {
        GIPCManager manager;
        GIPCOutgoingMessage message;
        // An id chosen so that no queue is expected for it.
        message.processId = 999999;
        message.kind = 4;
        message.payload = GBuffer("hello");
        manager.postMessage(message);
        // postMessage() only stores the message; sending waits for the signal on the next line.
        QCOMPARE(manager.pendingCount(), 1);
        GSignal<GEmptyMessage>::get(GSignalIds::Periodic)->emitMessage(GEmptyMessage());
        // A message that cannot be delivered is dropped and not kept for another try.
        QCOMPARE(manager.pendingCount(), 0);
    }

    void handlersGetTheirKindAndMayRemoveOthers()
    {
        QueueFixture f(200);
        InProcessBlock* block = f.block;
        GIPCManager manager;
        RecordingHandler first, second, otherKind;
        // The order matters: "first" is called before "second" for kind 5 and removes it while the
        // first message is being handed out.
        manager.addHandler(5, &first);
        manager.addHandler(5, &second);
        manager.addHandler(6, &otherKind);
        first.manager = &manager;
        first.victim = &second;
        QVERIFY(GIPCQueue::postFrom(*f.queue, 1, 5, GBuffer("a")));
        QVERIFY(GIPCQueue::postFrom(*f.queue, 1, 6, GBuffer("b")));
        QVERIFY(GIPCQueue::postFrom(*f.queue, 1, 5, GBuffer("c")));
        // The manager owns the stream from here on, and the plain block pointer is used to look at
        // the end afterwards.
        manager.adoptOwnQueue(std::move(f.queue));
        GSignal<GEmptyMessage>::get(GSignalIds::Periodic)->emitMessage(GEmptyMessage());
        QCOMPARE(first.received, (std::vector<std::string>{"a", "c"}));
        // Removed before its turn came, so it must not even get "a", the message that was in
        // progress.
        QVERIFY(second.received.empty());
        QCOMPARE(otherKind.received, std::vector<std::string>{"b"});
        QCOMPARE(block->wordAt(4), 8);
    }

    // The handler is declared outside the inner scope because the manager calls it from its
    // destructor. No signal is emitted here, so the message can arrive in no other way.
    void deletionHandsOutWhatTheQueueStillHolds()
    {
        QueueFixture f(100);
        RecordingHandler handler;
        {
            GIPCManager manager;
            manager.addHandler(7, &handler);
            QVERIFY(GIPCQueue::postFrom(*f.queue, 1, 7, GBuffer("late")));
            manager.adoptOwnQueue(std::move(f.queue));
        }
        QCOMPARE(handler.received, std::vector<std::string>{"late"});
    }

    void foreignVersionIsRefused()
    {
        QueueFixture f(16);
        // The fixture writes version 1; any other layout must not be read, so checkVersion()
        // raises 40154.
        f.block->setWordAt(0, 2);
        QCOMPARE(queueCodeOf([&] { GIPCQueue::checkVersion(*f.queue); }), 40154u);
    }
};

QTEST_GUILESS_MAIN(tst_GIPCQueue)
#include "tst_GIPCQueue.moc"
