#pragma once
// Messages by name: a sender names a message and passes no argument or one float, int or bool;
// every component of the receiving objects that declared a handler of that name is called.
// Components declare their handlers in one table beside the class (see MessageTable::of).
#include <functional>
#include <initializer_list>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Component;

/// A message name, declared once as a constant so senders and handlers cannot drift apart.
struct MessageName {
    const char* text;
    constexpr bool operator==(const MessageName& o) const {
        return text == o.text || std::string_view(text) == std::string_view(o.text);
    }
};

/// No argument, or one float, int or bool.
using MessageArg = std::variant<std::monostate, float, int, bool>;

/// The handlers one component class declares.
class MessageTable {
public:
    using Invoker = std::function<void(Component&, const MessageArg&)>;
    struct Entry {
        MessageName name;
        Invoker invoke;
    };

    template <class T>
    struct Handler {
        MessageName name;
        Invoker invoke;
        Handler(MessageName n, void (T::*fn)())
            : name(n), invoke([fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); }) {}
        template <class A>
        requires(std::is_same_v<A, float> || std::is_same_v<A, int> || std::is_same_v<A, bool>)
            Handler(MessageName n, void (T::*fn)(A))
            : name(n), invoke([n, fn](Component& c, const MessageArg& arg) {
                  callWith<A>(
                      n, [&](A value) { (static_cast<T&>(c).*fn)(value); }, arg);
              }) {}
    };

    template <class T>
    static MessageTable of(std::initializer_list<Handler<T>> handlers) {
        MessageTable table;
        for (const auto& h : handlers) table.entries_.push_back({h.name, h.invoke});
        return table;
    }

    const Entry* find(MessageName name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    template <class A, class F>
    static void callWith(MessageName name, F&& f, const MessageArg& arg) {
        if (const A* v = std::get_if<A>(&arg)) {
            f(*v);
        } else if (std::holds_alternative<int>(arg) && std::is_same_v<A, float>) {
            f(static_cast<A>(std::get<int>(arg)));  // an int widens to a float handler
        } else {
            reportMismatch(name);
        }
    }
    static void reportMismatch(MessageName name);

    std::vector<Entry> entries_;
};

}  // namespace engine
