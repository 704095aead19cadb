// The values of z^(n/d) to N digits: one value made directly at the start
// of each run, the next ones by multiplying by a root of unity, each part
// written when its interval decides and made again by Ziv's loop when not.
#include "digits/rational.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numeric>
#include <optional>
#include <vector>

#include "digits/handles.h"
#include "digits/number.h"
#include "digits/rational_exact.h"

namespace zervalon::digits {
namespace {

// The steps a value's error may carry, its run's first value's turns
// among them, before the next value begins a run of its own: the error
// grows by at most 8 units of the working precision each step, so a run
// costs log2(8 * kRun) = 15 bits of it.
constexpr int kRun = 4096;
// Bits beyond the N digits and the run's growth: a part is undecided by
// the quick way about once in 2^kGuardBits, or when it is that much smaller
// than the modulus.
constexpr mpfr_prec_t kGuardBits = 24;
// Bits beyond the listing's precision that the powers of the step are kept
// with: squaring one 30 times, as a listing of 2^31 values takes, makes its
// error at most 2^31.5 of their units, far below one of the listing's.
constexpr mp_bitcnt_t kPowerGuardBits = 64;
// Ziv's loop gives up refining here and rounds what it has as exact: only
// an exact value too large to have been looked for can get so far.
constexpr mpfr_prec_t kMaxZivBits = mpfr_prec_t{1} << 22;

// MPFR keeps caches (pi's digits among them) for each thread; a thread that
// made lines frees its own when it ends, as the main thread's are at exit.
void freeCachesAtThreadEnd() {
  thread_local const struct Release {
    Release() = default;
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;
    ~Release() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
  } release;
}

// log2 |x| for a rational x != 0, roughly, from the sizes of its terms.
double log2Of(mpq_srcptr x) {
  long numExp = 0;
  long denExp = 0;
  const double num = mpz_get_d_2exp(&numExp, mpq_numref(x));
  const double den = mpz_get_d_2exp(&denExp, mpq_denref(x));
  return std::log2(std::fabs(num)) - std::log2(den) +
         static_cast<double>(numExp - denExp);
}

// A bound on |ln x| for a rational x != 0.
double lnBound(mpq_srcptr x) {
  return std::fabs(log2Of(x)) * 0.6931471805599453 + 1;
}

// The root of unity exp(2 pi i j/d): its cosine and sine, each correctly
// rounded to its own precision.
void rootOfUnity(mpfr_ptr c, mpfr_ptr s, long j, long d) {
  Real turn(64);
  mpfr_set_si(turn.get(), j, MPFR_RNDN);
  const auto ud = static_cast<unsigned long>(d);
  mpfr_cosu(c, turn.get(), ud, MPFR_RNDN);
  mpfr_sinu(s, turn.get(), ud, MPFR_RNDN);
}

// One part of (re + i im) (c + i s), rounded once: re c - im s, or, for
// the imaginary one, re s + im c.
void turnedPart(mpfr_ptr part, mpfr_srcptr re, mpfr_srcptr im, mpfr_srcptr c,
                mpfr_srcptr s, bool imaginary) {
  if (imaginary) {
    mpfr_fmma(part, re, s, im, c, MPFR_RNDN);
  } else {
    mpfr_fmms(part, re, c, im, s, MPFR_RNDN);
  }
}

// x in fixed point: the whole number nearest x * 2^-unit, into fixed.  x
// is changed.
void fixedPoint(mpz_ptr fixed, mpfr_ptr x, long unit) {
  mpfr_mul_2si(x, x, -unit, MPFR_RNDN);
  mpfr_get_z(fixed, x, MPFR_RNDN);
}

// A root of unity a + ib in fixed point, 2^bits for 1, kept as a product of
// three multiplications takes it: a, b - a and a + b.
struct Turn {
  Integer re;
  Integer difference;
  Integer sum;
  mp_bitcnt_t bits = 0;

  // Sets the turn to (re + i im) / 2^bits.
  void set(mpz_srcptr real, mpz_srcptr imaginary, mp_bitcnt_t unitBits) {
    mpz_set(re.get(), real);
    mpz_sub(difference.get(), imaginary, real);
    mpz_add(sum.get(), real, imaginary);
    bits = unitBits;
  }
  // Sets the turn to a copy of other.
  void copy(const Turn& other) {
    mpz_set(re.get(), other.re.get());
    mpz_set(difference.get(), other.difference.get());
    mpz_set(sum.get(), other.sum.get());
    bits = other.bits;
  }
};

// Room for the products of turn, kept across the values of a range.
struct Products {
  Integer sum;
  Integer product;
  Integer other;
  Integer third;
};

// (re + i im) times the turn, each part rounded toward 0: the exact product
// by three multiplications, a (re + im) less im (a + b), and plus re (b - a).
void turn(mpz_ptr re, mpz_ptr im, const Turn& t, Products& room) {
  mpz_add(room.sum.get(), re, im);
  mpz_mul(room.product.get(), room.sum.get(), t.re.get());
  mpz_mul(room.other.get(), re, t.difference.get());
  mpz_mul(room.third.get(), im, t.sum.get());
  mpz_add(room.other.get(), room.product.get(), room.other.get());
  mpz_sub(room.product.get(), room.product.get(), room.third.get());
  mpz_tdiv_q_2exp(re, room.product.get(), t.bits);
  mpz_tdiv_q_2exp(im, room.other.get(), t.bits);
}

}  // namespace

struct RationalDigits::State {
  Status status = Status::values;
  int count = 0;
  int digits = 1;
  // Every line the same ("0+0i" for 0^n, "1+0i" for z^0), or empty.
  std::string constantLine;
  // n/d in lowest terms; the value of index i has the turn index
  // j = n i mod d, and its angle is (n arg z + 2 pi j) / d.
  long n = 0;
  long d = 1;
  long step = 0;  // n mod d, in 0 .. d-1
  // The operand, kept for the values made again directly.
  bool polar = false;
  Fraction x;
  Fraction y;
  // Bits lost by the direct value's formula (the angle times n/d, the
  // logarithm of a modulus far from 1), added to its working precision.
  mpfr_prec_t directLoss = 0;
  // The working precision of the quick way, and 2^modulusExp > |z|^(n/d).
  mpfr_prec_t precision = 0;
  mpfr_exp_t modulusExp = 0;
  // |z|^(n/d) exp(i n arg z / d) at `precision`, and the same in fixed
  // point, in units of 2^(modulusExp - precision), each part within 2.5.
  std::optional<Real> baseRe;
  std::optional<Real> baseIm;
  Integer baseFixedRe;
  Integer baseFixedIm;
  // The step S = exp(2 pi i n/d) in fixed point, times 2^precision, each
  // part within one; and the same at kPowerGuardBits more, within one of
  // its own units, from which its powers are made.
  Turn stepTurn;
  Integer fineStepRe;
  Integer fineStepIm;
  // S^(2^k) for each bit k that an index below d may have, each part within
  // 2^(k + 1.5) units of 2^-(precision + kPowerGuardBits): made the first
  // time a run begins at an index that is no multiple of d, by squaring
  // the step again and again, and read by any thread after.
  mutable std::once_flag powersMade;
  mutable std::vector<Turn> powers;
  std::optional<ExactParts> exact;

  long turnIndex(int i) const {
    const std::int64_t k = i % d;
    return static_cast<long>(k * step % d);
  }
  // Sets (re, im), of their own precision q, to |z|^(n/d) exp(i n arg z/d)
  // within 2^(modulusExp - q + 1) in each part.
  void base(mpfr_ptr re, mpfr_ptr im) const;
  // The argument of z in (-pi, pi] into theta.
  void argument(mpfr_ptr theta) const;
  // Writes part `imaginary` of the value of turn index j by Ziv's loop.
  void writeDirect(TextOut& out, long j, bool imaginary) const;
  // Sets (re, im) to the value of index i in fixed point, in units of
  // 2^(modulusExp - precision): the base turned by S^(2^k) for each bit k
  // of i mod d, one after the other.  Returns how many turns it took; each
  // adds to the error what a step does.
  int startRun(mpz_ptr re, mpz_ptr im, int i, Products& room) const;
  // The powers S^(2^k), made on the first call.
  const std::vector<Turn>& stepPowers() const;
  // Writes one part, part * 2^(modulusExp - precision) in fixed point: its
  // exact text when it has one, else the rounding of part +- error units
  // when that decides, else the value made again directly.
  void writePart(TextOut& out, const std::string* exactText, mpz_srcptr part,
                 unsigned long error, long j, bool imaginary) const;
};

const std::vector<Turn>& RationalDigits::State::stepPowers() const {
  std::call_once(powersMade, [this] {
    const auto bits = stepTurn.bits + kPowerGuardBits;
    powers.resize(static_cast<std::size_t>(
        std::bit_width(static_cast<unsigned long>(d - 1))));
    Integer re;
    Integer im;
    Integer product;
    mpz_set(re.get(), fineStepRe.get());
    mpz_set(im.get(), fineStepIm.get());
    for (Turn& power : powers) {
      power.set(re.get(), im.get(), bits);
      // (a + ib)^2 = (a + b)(a - b) + 2ab i, each part rounded toward 0:
      // the error E of a power, in its units, becomes at most
      // 2E + E^2 2^-bits + sqrt 2 in the next.
      mpz_mul(product.get(), re.get(), im.get());
      mpz_mul(re.get(), power.sum.get(), power.difference.get());
      mpz_neg(re.get(), re.get());
      mpz_tdiv_q_2exp(re.get(), re.get(), bits);
      mpz_tdiv_q_2exp(im.get(), product.get(), bits - 1);
    }
  });
  return powers;
}

int RationalDigits::State::startRun(mpz_ptr re, mpz_ptr im, int i,
                                    Products& room) const {
  mpz_set(re, baseFixedRe.get());
  mpz_set(im, baseFixedIm.get());
  auto e = static_cast<unsigned long>(i % d);
  if (e == 0) return 0;
  // Each turn by a power within E of its units multiplies the value's
  // error by at most 1 + E 2^-(precision + kPowerGuardBits) and adds
  // |value| E 2^-(precision + kPowerGuardBits), below 2^-32 units, and the
  // rounding of each part: a step's 3 units leave room.
  const std::vector<Turn>& table = stepPowers();
  int turns = 0;
  for (std::size_t k = 0; e != 0; ++k, e >>= 1) {
    if ((e & 1) == 0) continue;
    turn(re, im, table[k], room);
    ++turns;
  }
  return turns;
}

void RationalDigits::State::writePart(TextOut& out,
                                      const std::string* exactText,
                                      mpz_srcptr part, unsigned long error,
                                      long j, bool imaginary) const {
  if (exactText != nullptr) {
    out.put(*exactText);
    return;
  }
  if (!writeRounded(out, part, error, modulusExp - precision, digits))
    writeDirect(out, j, imaginary);
}

void RationalDigits::State::argument(mpfr_ptr theta) const {
  const mpfr_prec_t w = mpfr_get_prec(theta);
  if (!polar) {
    Real a(w);
    Real b(w);
    mpfr_set_q(a.get(), x.get(), MPFR_RNDN);
    mpfr_set_q(b.get(), y.get(), MPFR_RNDN);
    mpfr_atan2(theta, b.get(), a.get(), MPFR_RNDN);
    return;
  }
  // theta = t + pi s - 2 pi m, s = 1 for a negative modulus, m the whole
  // number that brings it into (-pi, pi]: m = ceil((t/pi + s + 1) / 2) - 1.
  // Only t = 0 lies on a boundary; the others are decided by enough bits.
  const long s = mpq_sgn(x.get()) < 0 ? 1 : 0;
  const mpfr_exp_t te =
      mpq_sgn(y.get()) == 0 ? 0 : std::max<mpfr_exp_t>(0, [this] {
        Real t(64);
        mpfr_set_q(t.get(), y.get(), MPFR_RNDN);
        return mpfr_get_exp(t.get());
      }());
  Integer m;
  if (mpq_sgn(y.get()) != 0) {
    for (mpfr_prec_t q = te + 64;; q *= 2) {
      Real t(q);
      Real pi(q);
      mpfr_set_q(t.get(), y.get(), MPFR_RNDN);
      mpfr_const_pi(pi.get(), MPFR_RNDN);
      mpfr_div(t.get(), t.get(), pi.get(), MPFR_RNDN);
      mpfr_add_si(t.get(), t.get(), s + 1, MPFR_RNDN);
      mpfr_div_2ui(t.get(), t.get(), 1, MPFR_RNDN);
      Real frac(q);
      mpfr_frac(frac.get(), t.get(), MPFR_RNDN);
      mpfr_abs(frac.get(), frac.get(), MPFR_RNDN);
      // Far enough from a whole number that the rounding errors, below
      // 2^(te + 2 - q) in all, cannot cross it.  It never is one (pi is no
      // rational), so a precision high enough always comes.
      Real gap(q);
      mpfr_ui_sub(gap.get(), 1, frac.get(), MPFR_RNDN);
      const mpfr_exp_t error = te + 4 - q;
      if (mpfr_cmp_ui_2exp(frac.get(), 1, error) > 0 &&
          mpfr_cmp_ui_2exp(gap.get(), 1, error) > 0) {
        mpfr_get_z(m.get(), t.get(), MPFR_RNDU);
        mpz_sub_ui(m.get(), m.get(), 1);
        break;
      }
    }
  }
  const mpfr_prec_t wide = w + te + 8;
  Real t(wide);
  Real turns(wide);
  mpfr_set_q(t.get(), y.get(), MPFR_RNDN);
  mpfr_const_pi(turns.get(), MPFR_RNDN);
  mpz_mul_si(m.get(), m.get(), -2);
  mpz_add_ui(m.get(), m.get(), static_cast<unsigned long>(s));
  mpfr_mul_z(turns.get(), turns.get(), m.get(), MPFR_RNDN);
  mpfr_add(theta, t.get(), turns.get(), MPFR_RNDN);
}

void RationalDigits::State::base(mpfr_ptr re, mpfr_ptr im) const {
  // Every step below is rounded at w bits; the errors, carried through the
  // angle times n/d and the exponential of (n/d) ln|z|, stay below
  // 2^(directLoss - 4) units of the last of them.
  const mpfr_prec_t w =
      std::max(mpfr_get_prec(re), mpfr_get_prec(im)) + directLoss;
  Real theta(w);
  Real logModulus(w);
  Real c(w);
  Real s(w);
  argument(theta.get());
  if (polar) {
    mpfr_set_q(logModulus.get(), x.get(), MPFR_RNDN);
    mpfr_abs(logModulus.get(), logModulus.get(), MPFR_RNDN);
  } else {
    mpfr_set_q(c.get(), x.get(), MPFR_RNDN);
    mpfr_set_q(s.get(), y.get(), MPFR_RNDN);
    mpfr_hypot(logModulus.get(), c.get(), s.get(), MPFR_RNDN);
  }
  mpfr_log(logModulus.get(), logModulus.get(), MPFR_RNDN);
  mpfr_mul_si(logModulus.get(), logModulus.get(), n, MPFR_RNDN);
  mpfr_div_si(logModulus.get(), logModulus.get(), d, MPFR_RNDN);
  mpfr_exp(logModulus.get(), logModulus.get(), MPFR_RNDN);
  mpfr_mul_si(theta.get(), theta.get(), n, MPFR_RNDN);
  mpfr_div_si(theta.get(), theta.get(), d, MPFR_RNDN);
  mpfr_sin_cos(s.get(), c.get(), theta.get(), MPFR_RNDN);
  mpfr_mul(re, logModulus.get(), c.get(), MPFR_RNDN);
  mpfr_mul(im, logModulus.get(), s.get(), MPFR_RNDN);
}

void RationalDigits::State::writeDirect(TextOut& out, long j,
                                        bool imaginary) const {
  for (mpfr_prec_t q = precision + 32;; q += q / 2) {
    Real re(q);
    Real im(q);
    Real c(q);
    Real s(q);
    Real part(q);
    base(re.get(), im.get());
    rootOfUnity(c.get(), s.get(), j, d);
    turnedPart(part.get(), re.get(), im.get(), c.get(), s.get(), imaginary);
    if (q >= kMaxZivBits) {
      writeRounded(out, part.get(), part.get(), digits);
      return;
    }
    // The base within 2 units of 2^(modulusExp - q) a part, the root of
    // unity within one, the product's rounding one more: 8 is room enough.
    Real error(8);
    Real lo(q);
    Real hi(q);
    mpfr_set_ui_2exp(error.get(), 8, modulusExp - q, MPFR_RNDU);
    mpfr_sub(lo.get(), part.get(), error.get(), MPFR_RNDD);
    mpfr_add(hi.get(), part.get(), error.get(), MPFR_RNDU);
    if (writeRounded(out, lo.get(), hi.get(), digits)) return;
  }
}

RationalDigits::RationalDigits(const ExactOperand& z, int n, int d, int digits)
    : state_(makeState(z, n, d, digits)) {}

RationalDigits::RationalDigits(const Operand& z, int n, int d, int digits) {
  Fraction x;
  Fraction y;
  z.first.toRational(x.get());
  z.second.toRational(y.get());
  state_ = makeState({z.form == Operand::Form::polar, x.get(), y.get()}, n, d,
                     digits);
}

std::unique_ptr<const RationalDigits::State> RationalDigits::makeState(
    const ExactOperand& z, int n, int d, int digits) {
  auto state = std::make_unique<State>();
  State& st = *state;
  st.digits = digits;
  if (d <= 0) return state;
  const bool isZero =
      z.polar ? mpq_sgn(z.x) == 0 : mpq_sgn(z.x) == 0 && mpq_sgn(z.y) == 0;
  if (n == 0) {
    // z^0 = 1 on every branch, 0^0 included.
    st.constantLine = "1+0i";
  } else if (isZero) {
    if (n < 0) {
      st.status = Status::pole;
      return state;
    }
    st.constantLine = "0+0i";
  }
  st.count = d;
  if (!st.constantLine.empty()) return state;

  // In 64 bits: a long may have 32, where |n| of -2^31 and n mod d + d for
  // d = 2^31 - 1 do not fit.
  const std::int64_t g = std::gcd(std::int64_t{n}, std::int64_t{d});
  st.n = static_cast<long>(n / g);
  st.d = static_cast<long>(d / g);
  st.step = st.n % st.d;
  if (st.step < 0) st.step += st.d;
  st.polar = z.polar;
  mpq_set(st.x.get(), z.x);
  mpq_set(st.y.get(), z.y);

  // (n/d) log2|z|, roughly, tells the range before anything is made.
  Fraction modulus2;
  squaredModulus(modulus2.get(), z);
  const double log2Modulus = log2Of(modulus2.get()) / 2;
  const double ratio = static_cast<double>(st.n) / static_cast<double>(st.d);
  const double log2Value = ratio * log2Modulus;
  const auto limit = static_cast<double>(kMaxBinaryExponent);
  if (log2Value > limit || log2Modulus > limit) {
    st.status = Status::overflow;
  } else if (log2Value < -limit || log2Modulus < -limit) {
    st.status = Status::underflow;
  }
  if (st.status != Status::values) {
    st.count = 0;
    return state;
  }

  // The angle n arg z / d is off by n/d times arg z's error, the
  // modulus by n/d times ln|z|'s.
  const double lnModulus =
      z.polar ? lnBound(z.x) : std::fabs(log2Modulus) * 0.7 + 1;
  const double loss = 64 * (4 + 16 * std::fabs(ratio) * (lnModulus + 4));
  st.directLoss = static_cast<mpfr_prec_t>(std::ceil(std::log2(loss)));
  // N digits, the run's growth, the guard.
  st.precision = bitsOfDigits(digits) + 2 + 15 + kGuardBits;
  const mpfr_prec_t p = st.precision;
  st.baseRe.emplace(p);
  st.baseIm.emplace(p);
  st.base(st.baseRe->get(), st.baseIm->get());
  const mpfr_exp_t largest = std::max(
      mpfr_zero_p(st.baseRe->get()) != 0 ? mpfr_exp_t{MPFR_EMIN_DEFAULT}
                                         : mpfr_get_exp(st.baseRe->get()),
      mpfr_zero_p(st.baseIm->get()) != 0 ? mpfr_exp_t{MPFR_EMIN_DEFAULT}
                                         : mpfr_get_exp(st.baseIm->get()));
  // |z|^(n/d) <= sqrt(2) * the larger part.
  st.modulusExp = largest + 1;
  {
    Real re(p);
    Real im(p);
    mpfr_set(re.get(), st.baseRe->get(), MPFR_RNDN);
    mpfr_set(im.get(), st.baseIm->get(), MPFR_RNDN);
    fixedPoint(st.baseFixedRe.get(), re.get(), st.modulusExp - p);
    fixedPoint(st.baseFixedIm.get(), im.get(), st.modulusExp - p);
  }
  // The step at the finer precision, each part within one of its units,
  // and rounded from it to the listing's: within 1/2 + 2^-64 of a unit.
  const mpfr_prec_t fine = p + static_cast<mpfr_prec_t>(kPowerGuardBits);
  Real c(fine);
  Real s(fine);
  rootOfUnity(c.get(), s.get(), st.step, st.d);
  fixedPoint(st.fineStepRe.get(), c.get(), -fine);
  fixedPoint(st.fineStepIm.get(), s.get(), -fine);
  Integer re;
  Integer im;
  const auto roundOff = [](mpz_ptr to, mpz_srcptr from) {
    mpz_set_ui(to, 1);
    mpz_mul_2exp(to, to, kPowerGuardBits - 1);
    mpz_add(to, to, from);
    mpz_fdiv_q_2exp(to, to, kPowerGuardBits);
  };
  roundOff(re.get(), st.fineStepRe.get());
  roundOff(im.get(), st.fineStepIm.get());
  st.stepTurn.set(re.get(), im.get(), static_cast<mp_bitcnt_t>(p));
  st.exact.emplace(z, st.n, st.d, digits);
  return state;
}

RationalDigits::~RationalDigits() = default;

RationalDigits::Status RationalDigits::status() const { return state_->status; }

int RationalDigits::count() const { return state_->count; }

int RationalDigits::digits() const { return state_->digits; }

void RationalDigits::writeLine(TextOut& out, int i) const {
  writeLines(out, i, i + 1);
}

void RationalDigits::writeLines(TextOut& out, int first, int last) const {
  freeCachesAtThreadEnd();
  const State& st = *state_;
  if (!st.constantLine.empty()) {
    for (int i = first; i < last; ++i) {
      out.put(st.constantLine);
      out.endLine();
    }
    return;
  }
  // The value in fixed point, in units of 2^(modulusExp - precision): below
  // 2^precision.
  Integer re;
  Integer im;
  Products room;
  // The step as this thread's own: shared, its few limbs would lie in a
  // cache line beside numbers another thread keeps writing, and each
  // reading of them would wait for that thread's core.
  Turn step;
  step.copy(st.stepTurn);
  // The steps whose errors the value carries, the run's first value's
  // turns among them.
  int steps = 0;
  for (int i = first; i < last; ++i) {
    const long j = st.turnIndex(i);
    if (i == first || steps >= kRun) {
      steps = st.startRun(re.get(), im.get(), i, room);
    } else {
      turn(re.get(), im.get(), step, room);
      ++steps;
    }
    // The base within 2.5 units of the exact value a part, so within 3.6
    // as a complex number; each step adds at most 3 to that: the step's
    // error (one unit of 2^-p a part) times the value (below 2^p units),
    // and the rounding toward 0 of each part.  A part is off by no more than
    // the whole: 16 and 8 a step leave room.
    const unsigned long error = 16 + 8 * static_cast<unsigned long>(steps);
    const ExactParts::Texts exact = st.exact->at(j);
    st.writePart(out, exact.re, re.get(), error, j, false);
    out.put('+');
    st.writePart(out, exact.im, im.get(), error, j, true);
    out.put('i');
    out.endLine();
  }
}

int RationalDigits::lineBytes() const {
  // Two parts, their signs, points, exponents, "+", "i" and the line end.
  return 2 * state_->digits + 12;
}

int RationalDigits::runStart() const {
  // A run's first value is the base turned by one power of the step for
  // each bit of its index that is set, about half of bit_width(d) of them,
  // each costing what a step does: under callgrind (bench/README.md) a
  // start costs 1.6 lines' worth at 10^4 digits (d = 10^3), 2.8 at 3000
  // (d = 3000), next to nothing at 1000 and below, where the digits are
  // most of a line.
  const auto bits = std::bit_width(static_cast<unsigned long>(state_->d));
  return static_cast<int>((bits + 4) / 5);
}

std::string RationalDigits::text(int i) const {
  struct StringSink : TextSink {
    std::string text;
    void write(std::string_view bytes) override { text += bytes; }
  };
  StringSink sink;
  {
    TextOut out(sink, false);
    writeLine(out, i);
    out.flush();
  }
  sink.text.pop_back();
  return sink.text;
}

long RationalDigits::magnitude() const {
  const State& st = *state_;
  if (st.status != Status::values || st.count == 0 ||
      !st.constantLine.empty()) {
    return 0;
  }
  // 2^(modulusExp - 1) <= |z|^(n/d) < 2^modulusExp, or nearly: the base
  // is within a few units of its last bit.
  return static_cast<long>(std::floor(static_cast<double>(st.modulusExp - 1) *
                                      std::log10(2.0))) -
         1;
}

RationalDigits::Parts RationalDigits::value(int i, long powerOfTen) const {
  const State& st = *state_;
  if (!st.constantLine.empty())
    return {st.constantLine[0] == '1' ? 1.0 : 0.0, 0.0};
  const long j = st.turnIndex(i);
  const ExactParts::Texts exact = st.exact->at(j);
  Real c(64);
  Real s(64);
  Real part(64);
  rootOfUnity(c.get(), s.get(), j, st.d);
  // 10^-powerOfTen, the scale the parts are given at.
  Real scale(64);
  mpfr_set_ui(scale.get(), 10, MPFR_RNDN);
  mpfr_pow_si(scale.get(), scale.get(), -powerOfTen, MPFR_RNDN);
  Parts parts{};
  turnedPart(part.get(), st.baseRe->get(), st.baseIm->get(), c.get(), s.get(),
             false);
  mpfr_mul(part.get(), part.get(), scale.get(), MPFR_RNDN);
  parts.a = exact.re != nullptr && *exact.re == "0"
                ? 0.0
                : mpfr_get_d(part.get(), MPFR_RNDN);
  turnedPart(part.get(), st.baseRe->get(), st.baseIm->get(), c.get(), s.get(),
             true);
  mpfr_mul(part.get(), part.get(), scale.get(), MPFR_RNDN);
  parts.b = exact.im != nullptr && *exact.im == "0"
                ? 0.0
                : mpfr_get_d(part.get(), MPFR_RNDN);
  return parts;
}

}  // namespace zervalon::digits
