// session_gen: writes the answers of a scripted session to standard output,
// the same bytes on every run, for the calculator to read from a file.
//
//   session_gen [REQUESTS]        (10^5 requests by default)
//   session_gen --nesting [WRONG] (WRONG wrong menu choices, 10^6 by default)
//
// A request is one menu choice with everything it asks for.  The default mix:
// a quarter each of choices 1 to 4 less one in 25 that is a wrong choice
// (7, 0, -2, 5 or 12); complex operands in both input methods, one in 20
// preceded by a wrong method; reals as integers, decimals, exponents and
// with a leading "+"; n and d from -3 to 20 for the listings; exit answers
// "n", "Y" or "x", and, while wrong choices have nested menus, sometimes a
// "y" that leaves one of them before the "n".  The last request is a valid
// one answered with as many "y" as there are menus open.
//
// --nesting writes WRONG wrong menu choices, then one choice 3 with d = 1 so
// that an exit question comes, then WRONG + 1 answers "y".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A fixed linear congruential generator: the session must not depend on the
// platform's random numbers.
class Random {
 public:
  // A number in [0, bound).
  std::uint32_t below(std::uint32_t bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33) % bound;
  }
  // A whole number in [low, high].
  int between(int low, int high) {
    return low +
           static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
  }

 private:
  std::uint64_t state_ = 0x5eed2026U;
};

Random random;

void say(const char* text) { std::fputs(text, stdout); }

void whole(int value) { std::printf("%d\n", value); }

// A real in one of the typed forms the dialog reads.
void real() {
  const int whole = random.between(-9, 9);
  const int fraction = random.between(0, 999);
  switch (random.below(6)) {
    case 0:
      std::printf("%d\n", whole);
      break;
    case 1:
      std::printf("%d.%03d\n", whole, fraction);
      break;
    case 2:
      std::printf("%d.%03de-%d\n", whole, fraction, random.between(1, 3));
      break;
    case 3:
      std::printf("+%d.%d\n", whole < 0 ? -whole : whole, fraction);
      break;
    case 4:
      std::printf(".%03d\n", fraction);
      break;
    default:
      std::printf("%dE%d\n", whole, random.between(-2, 2));
      break;
  }
}

// The entry of one complex number, now and then after a wrong method.
void complexNumber() {
  if (random.below(20) == 0) {
    static const int kWrongMethods[] = {3, 0, 9};
    whole(kWrongMethods[random.below(3)]);
  }
  if (random.below(2) == 0) {
    say("1\n");
    real();
    real();
  } else {
    // Several answers on one line, as a script may well send them.
    say("2 ");
    real();
    real();
  }
}

// A valid request: the menu choice and every operand it asks for.
void request(int choice) {
  whole(choice);
  complexNumber();
  if (choice <= 2) {
    complexNumber();
  } else if (choice == 3) {
    whole(random.between(-3, 5));
    whole(random.between(-1, 20));
  } else {
    whole(random.between(-1, 20));
    whole(random.between(-3, 5));
  }
}

void session(long requests) {
  long open = 0;  // menus nested by wrong choices, still to be left
  for (long i = 0; i < requests; ++i) {
    const bool last = i + 1 == requests;
    const std::uint32_t pick = random.below(100);
    if (!last && pick < 4) {
      static const int kWrongChoices[] = {7, 0, -2, 5, 12};
      whole(kWrongChoices[random.below(5)]);
      ++open;
      continue;
    }
    request(static_cast<int>(pick % 4) + 1);
    if (last) {
      for (long k = 0; k <= open; ++k) say("y\n");
      return;
    }
    if (open > 0 && random.below(2) == 0) {
      say("y\n");
      --open;
    }
    static const char* const kAgain[] = {"n\n", "n\n", "Y\n", "x\n"};
    say(kAgain[random.below(4)]);
  }
}

void nesting(long wrong) {
  for (long i = 0; i < wrong; ++i) say("7\n");
  say("3\n1\n2\n3\n1\n1\n");
  for (long i = 0; i <= wrong; ++i) say("y\n");
}

long count(const char* text, long fallback) {
  if (text == nullptr) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1) {
    std::fputs("session_gen: the count must be a positive whole number\n",
               stderr);
    std::exit(2);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--nesting") == 0) {
    nesting(count(argc > 2 ? argv[2] : nullptr, 1'000'000));
  } else {
    session(count(argc > 1 ? argv[1] : nullptr, 100'000));
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
