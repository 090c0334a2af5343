// Messages by name: to the object, upwards through the parents, and broadcast to children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "support/log_capture.hpp"

using namespace engine;

namespace {

// Checks how messages find their handlers by name: on the object, up through its parents and down
// to its children. A component publishes a table of names and member functions, and a delivered
// message ends in a handler that writes to the shared list or to a field. Senders are mostly
// components without handlers, so what is heard comes from the routing alone. The list pointer
// must be set before a handler that writes to it can run.
constexpr MessageName kDamage{"Damage"};
constexpr MessageName kPing{"Ping"};
constexpr MessageName kToggle{"Toggle"};

std::vector<std::string>* g_heard = nullptr;

// The handlers write through the list pointer without testing it, so a test has to set it before
// it sends to this type.
class Health : public Behaviour {
public:
    explicit Health(std::string n) : name(std::move(n)) {}
    std::string name;
    float total = 0;
    void Damage(float amount) {
        total += amount;
        g_heard->push_back(name + ":" + std::to_string(static_cast<int>(amount)));
    }
    void Ping() { g_heard->push_back(name + ":ping"); }
    const MessageTable* messageTable() const override {
        // Built on the first call and shared by all instances, so the returned pointer stays
        // valid.
        static const MessageTable table =
            MessageTable::of<Health>({{kDamage, &Health::Damage}, {kPing, &Health::Ping}});
        return &table;
    }
};

class Switch : public Behaviour {
public:
    bool on = false;
    void Toggle(bool v) { on = v; }
    const MessageTable* messageTable() const override {
        static const MessageTable table = MessageTable::of<Switch>({{kToggle, &Switch::Toggle}});
        return &table;
    }
};

class Deaf : public Component {};

struct Chain {
    World world;
    std::vector<GameObject*> levels;
    // Builds one line of five nested objects, from L0 at the root to L4 at the bottom.
    Chain() {
        GameObject* parent = nullptr;
        for (int i = 0; i < 5; ++i) {
            auto& o = world.createObject("L" + std::to_string(i), parent);
            levels.push_back(&o);
            parent = &o;
        }
    }
};

TEST(Messages, SentUpwardsReachesTheObjectThenEveryParentWithAHandler) {
    std::vector<std::string> heard;
    g_heard = &heard;
    Chain c;
    c.levels[0]->addComponent<Health>("root");
    c.levels[2]->addComponent<Health>("middle");
    auto& hit = c.levels[4]->addComponent<Deaf>();
    // Starts at L4, passes the levels without a handler and reaches L2 before L0, so the nearest
    // one is heard first.
    hit.sendMessageUpwards(kDamage, 25.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"middle:25", "root:25"}));
    g_heard = nullptr;
}

TEST(Messages, NoReceiverIsNotAnError) {
    testing_support::LogCapture log;
    Chain c;
    auto& hit = c.levels[4]->addComponent<Deaf>();
    hit.sendMessageUpwards(kDamage, 10.0f);
    hit.sendMessage(kPing);
    EXPECT_TRUE(log.errors().empty());
}

TEST(Messages, BroadcastReachesActiveChildrenAndDisabledHandlersStaySilent) {
    std::vector<std::string> heard;
    g_heard = &heard;
    Chain c;
    c.levels[1]->addComponent<Health>("one");
    // A disabled handler is skipped, but the broadcast still goes on to the level below it.
    c.levels[3]->addComponent<Health>("three").setEnabled(false);
    c.levels[4]->addComponent<Health>("four");
    auto& sender = c.levels[0]->addComponent<Deaf>();
    sender.broadcastMessage(kPing);
    EXPECT_EQ(heard, (std::vector<std::string>{"one:ping", "four:ping"}));
    heard.clear();
    // An inactive object cuts off its whole branch, so L4 is no longer reached either.
    c.levels[2]->setActive(false);
    sender.broadcastMessage(kPing);
    EXPECT_EQ(heard, (std::vector<std::string>{"one:ping"}));
    g_heard = nullptr;
}

TEST(Messages, ArgumentsOfEachKindAndAMismatchIsReported) {
    std::vector<std::string> heard;
    g_heard = &heard;
    testing_support::LogCapture log;
    World world;
    auto& o = world.createObject("o");
    auto& sw = o.addComponent<Switch>();
    auto& h = o.addComponent<Health>("h");
    sw.sendMessage(kToggle, true);
    EXPECT_TRUE(sw.on);
    sw.sendMessage(kDamage, 3);  // an int reaches a float handler
    EXPECT_FLOAT_EQ(h.total, 3.0f);
    // A float does not fit the bool handler, which logs the one error counted below; the int sent
    // to a float handler logged none.
    sw.sendMessage(kToggle, 2.5f);
    EXPECT_TRUE(sw.on);
    EXPECT_EQ(log.errors().size(), 1u);
    // A handler without a parameter hears a message sent with one.
    sw.sendMessage(kPing, 1.0f);
    EXPECT_EQ(heard.back(), "h:ping");
    g_heard = nullptr;
}

TEST(Messages, NamesMatchByTextWhenSentFromElsewhere) {
    std::vector<std::string> heard;
    g_heard = &heard;
    World world;
    auto& o = world.createObject("o");
    auto& h = o.addComponent<Health>("h");
    // This text has its own storage, so its address differs from the literal's and only a
    // comparison of characters can match the two.
    const std::string typed = "Damage";
    h.sendMessage(MessageName{typed.c_str()}, 7.0f);
    EXPECT_FLOAT_EQ(h.total, 7.0f);
    g_heard = nullptr;
}

}  // namespace
