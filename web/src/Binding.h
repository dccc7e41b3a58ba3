#pragma once
// The page's binding, declared once: a table of the C++ functions the page may call, each by
// the name the page calls it. From each function's own type the compiler makes its thunk (which
// takes the page's numbers to the function's arguments and its result back) and its signature,
// which the page reads from the module (vtx_binding) and builds its calls from. A function
// whose type the page cannot carry does not compile; the page never writes a signature itself.
//
// On the wire every argument and result is one or two 32-bit numbers:
//   n  a whole number (int, unsigned, an enumeration: the page gets their names in the texts)
//   b  yes or no
//   s  a text (in: the page's copy on the engine's heap; out: the result buffer, until the next call)
//   j  a result as JSON text, which the page parses
//   y  bytes (in: a pointer and a length; out: the result buffer and vtx_out_size)
//   i  whole numbers (in: a pointer and a count)
//   v  no result
// A function marked Waits may ask the player: the page calls it asynchronously (Asyncify).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "JsonText.h"

namespace web {

// Bytes in or out (a saved game).
struct Bytes {
  std::string data;
};

// The result buffer: a text or bytes the page copies out before its next call.
std::string& ResultBuffer();

// The engine's addresses are 32-bit numbers on the page's side.
template <class T>
T* Ptr(int n) {
  return reinterpret_cast<T*>(static_cast<std::intptr_t>(n));
}
inline int Num(const void* p) { return static_cast<int>(reinterpret_cast<std::intptr_t>(p)); }

template <class T>
struct Wire;

template <>
struct Wire<int> {
  static constexpr char kKind = 'n';
  static constexpr int kSlots = 1;
  static int In(const int* a) { return a[0]; }
  static int Out(int v) { return v; }
};
template <>
struct Wire<unsigned> {
  static constexpr char kKind = 'n';
  static constexpr int kSlots = 1;
  static unsigned In(const int* a) { return static_cast<unsigned>(a[0]); }
};
template <>
struct Wire<bool> {
  static constexpr char kKind = 'b';
  static constexpr int kSlots = 1;
  static bool In(const int* a) { return a[0] != 0; }
  static int Out(bool v) { return v ? 1 : 0; }
};
template <>
struct Wire<std::string> {
  static constexpr char kKind = 's';
  static constexpr int kSlots = 1;
  static std::string In(const int* a) {
    const char* text = Ptr<const char>(a[0]);
    return text ? std::string(text) : std::string();
  }
  static int Out(std::string v) {
    ResultBuffer() = std::move(v);
    return Num(ResultBuffer().c_str());
  }
};
template <>
struct Wire<JsonText> {
  static constexpr char kKind = 'j';
  static int Out(JsonText v) { return Wire<std::string>::Out(std::move(v.text)); }
};
template <>
struct Wire<Bytes> {
  static constexpr char kKind = 'y';
  static constexpr int kSlots = 2;
  static Bytes In(const int* a) {
    const char* p = Ptr<const char>(a[0]);
    return Bytes{p && a[1] > 0 ? std::string(p, static_cast<std::size_t>(a[1])) : std::string()};
  }
  static int Out(Bytes v) { return Wire<std::string>::Out(std::move(v.data)); }
};
template <>
struct Wire<std::vector<int>> {
  static constexpr char kKind = 'i';
  static constexpr int kSlots = 2;
  static std::vector<int> In(const int* a) {
    const int* p = Ptr<const int>(a[0]);
    return p && a[1] > 0 ? std::vector<int>(p, p + a[1]) : std::vector<int>();
  }
};
template <>
struct Wire<void> {
  static constexpr char kKind = 'v';
};

// An enumeration goes as its number; the page names them from the texts (WebTexts).
template <class T>
  requires std::is_enum_v<T>
struct Wire<T> {
  static constexpr char kKind = 'n';
  static int Out(T v) { return static_cast<int>(v); }
};

template <class T>
using Plain = std::remove_cvref_t<T>;

// The most numbers one call takes (vtx_call's arguments after the entry's index).
inline constexpr int kMaxSlots = 8;

template <auto F>
struct Entry;

template <class R, class... A, R (*F)(A...)>
struct Entry<F> {
  static constexpr std::array<int, sizeof...(A) + 1> kOffsets = [] {
    std::array<int, sizeof...(A) + 1> at{};
    int i = 0, n = 0;
    ((at[static_cast<std::size_t>(i++)] = n, n += Wire<Plain<A>>::kSlots), ...);
    at[sizeof...(A)] = n;
    return at;
  }();
  static_assert(kOffsets[sizeof...(A)] <= kMaxSlots, "too many arguments for the page's call");
  static constexpr std::array<char, sizeof...(A) + 2> kSignature{Wire<Plain<R>>::kKind,
                                                                Wire<Plain<A>>::kKind..., '\0'};

  static int Call(const int* a) {
    return [a]<std::size_t... I>(std::index_sequence<I...>) {
      if constexpr (std::is_void_v<R>) {
        F(Wire<Plain<A>>::In(a + kOffsets[I])...);
        return 0;
      } else {
        return Wire<Plain<R>>::Out(F(Wire<Plain<A>>::In(a + kOffsets[I])...));
      }
    }(std::index_sequence_for<A...>{});
  }
};

// One line of the table.
struct Binding {
  const char* name;
  const char* signature;
  int (*call)(const int* args);
  bool waits;
};

// A function that answers at once, and one that may wait for the player.
template <auto F>
constexpr Binding Returns(const char* name) {
  return {name, Entry<F>::kSignature.data(), &Entry<F>::Call, false};
}
template <auto F>
constexpr Binding Waits(const char* name) {
  return {name, Entry<F>::kSignature.data(), &Entry<F>::Call, true};
}

}  // namespace web
