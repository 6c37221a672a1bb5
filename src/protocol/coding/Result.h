#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace tavelo {

// The failure half of a Result: a readable message, already worded for a log line or a status text.
struct Failure {
    QString message;
};

inline Failure fail(QString message) {
    return Failure{std::move(message)};
}

// A value or a failure with a message. Factories and decoders return it instead of throwing, so callers
// decide where a failure is reported.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    // Builds the value in place, for large values that a hot path fills after construction.
    template <class... Args>
    explicit Result(std::in_place_t, Args&&... args)
        : m_state(std::in_place_index<0>, std::forward<Args>(args)...) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const noexcept { return m_state.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Empty when the result holds a value.
    QString error() const { return ok() ? QString() : std::get<1>(m_state).message; }

private:
    std::variant<T, Failure> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_message(std::move(failure.message)) {}

    bool ok() const noexcept { return !m_failed; }
    explicit operator bool() const noexcept { return ok(); }
    QString error() const { return m_message; }

private:
    bool m_failed = false;
    QString m_message;
};

}  // namespace tavelo
