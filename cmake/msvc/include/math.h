// Wine's <math.h>, and what the C++ library expects of the C runtime's besides: the functions of
// C99 that wine leaves out, the long double forms (long double is double in this ABI, as with
// MSVC), and the classification as overloaded functions rather than macros, which <cmath> brings
// into std.
#pragma once

#include_next <math.h>

#undef fpclassify
#undef signbit
#undef isinf
#undef isnan
#undef isnormal
#undef isfinite

// C linkage holds up to the matching end marker. The overloads and templates further down cannot
// have it, so they stand in a C++ block of their own.
_CRT_BEGIN_C_HEADER

typedef float float_t;
typedef double double_t;

// Declared ahead of the long double forms because erfcl, fmal and nanl call the double versions.
_ACRTIMP double __cdecl erfc(double);
_ACRTIMP float __cdecl erfcf(float);
_ACRTIMP double __cdecl fma(double, double, double);
_ACRTIMP float __cdecl fmaf(float, float, float);
_ACRTIMP double __cdecl nan(char const*);
_ACRTIMP float __cdecl nanf(char const*);
_ACRTIMP double __cdecl nexttoward(double, long double);
_ACRTIMP float __cdecl nexttowardf(float, long double);

// clang-format off
static inline long double __cdecl acosl(long double _X) { return acos((double)_X); }
// The cast loses nothing, since both types have the same format, and it keeps the call on the
// double function even where C++ overloads for long double are visible. Being static inline, these
// forms need no export from the runtime DLL.
static inline long double __cdecl acoshl(long double _X) { return acosh((double)_X); }
static inline long double __cdecl asinl(long double _X) { return asin((double)_X); }
static inline long double __cdecl asinhl(long double _X) { return asinh((double)_X); }
static inline long double __cdecl atanl(long double _X) { return atan((double)_X); }
static inline long double __cdecl atanhl(long double _X) { return atanh((double)_X); }
static inline long double __cdecl cbrtl(long double _X) { return cbrt((double)_X); }
static inline long double __cdecl ceill(long double _X) { return ceil((double)_X); }
static inline long double __cdecl cosl(long double _X) { return cos((double)_X); }
static inline long double __cdecl coshl(long double _X) { return cosh((double)_X); }
static inline long double __cdecl erfl(long double _X) { return erf((double)_X); }
// Calls erfc rather than subtracting erf from 1: at 10, erf rounds to 1 and the difference would
// be 0, not about 2e-45.
static inline long double __cdecl erfcl(long double _X) { return erfc((double)_X); }
static inline long double __cdecl expl(long double _X) { return exp((double)_X); }
static inline long double __cdecl exp2l(long double _X) { return exp2((double)_X); }
// Keeps the digits that exp(x) - 1 loses near zero: for 1e-20 the subtraction gives 0, expm1 gives
// 1e-20.
static inline long double __cdecl expm1l(long double _X) { return expm1((double)_X); }
static inline long double __cdecl fabsl(long double _X) { return fabs((double)_X); }
static inline long double __cdecl floorl(long double _X) { return floor((double)_X); }
static inline long double __cdecl lgammal(long double _X) { return lgamma((double)_X); }
static inline long double __cdecl log10l(long double _X) { return log10((double)_X); }
static inline long double __cdecl log1pl(long double _X) { return log1p((double)_X); }
static inline long double __cdecl log2l(long double _X) { return log2((double)_X); }
// The binary exponent as a whole number, unlike log2: for 10 it is 3, not about 3.32.
static inline long double __cdecl logbl(long double _X) { return logb((double)_X); }
static inline long double __cdecl logl(long double _X) { return log((double)_X); }
static inline long double __cdecl nearbyintl(long double _X) { return nearbyint((double)_X); }
// Follows the current rounding mode, by default to even on a tie, so 2.5 gives 2; roundl takes
// ties away from zero and gives 3.
static inline long double __cdecl rintl(long double _X) { return rint((double)_X); }
static inline long double __cdecl roundl(long double _X) { return round((double)_X); }
static inline long double __cdecl sinl(long double _X) { return sin((double)_X); }
static inline long double __cdecl sinhl(long double _X) { return sinh((double)_X); }
static inline long double __cdecl sqrtl(long double _X) { return sqrt((double)_X); }
static inline long double __cdecl tanl(long double _X) { return tan((double)_X); }
static inline long double __cdecl tanhl(long double _X) { return tanh((double)_X); }
static inline long double __cdecl tgammal(long double _X) { return tgamma((double)_X); }
static inline long double __cdecl truncl(long double _X) { return trunc((double)_X); }
// The order is that of atan2, ordinate first: atan2l(1, 0) is about 1.5708.
static inline long double __cdecl atan2l(long double _X, long double _Y) {
  return atan2((double)_X, (double)_Y);
}
static inline long double __cdecl copysignl(long double _X, long double _Y) {
  return copysign((double)_X, (double)_Y);
}
static inline long double __cdecl fdiml(long double _X, long double _Y) {
  return fdim((double)_X, (double)_Y);
}
// When just one argument is a NaN, the result is the other one; fminl does the same.
static inline long double __cdecl fmaxl(long double _X, long double _Y) {
  return fmax((double)_X, (double)_Y);
}
static inline long double __cdecl fminl(long double _X, long double _Y) {
  return fmin((double)_X, (double)_Y);
}
// The quotient is cut toward zero, so the result has the sign of _X: 7 and 4 give 3, -7 and 4 give
// -3.
static inline long double __cdecl fmodl(long double _X, long double _Y) {
  return fmod((double)_X, (double)_Y);
}
// Avoids the overflow of squaring by hand: 3e200 and 4e200 give about 5e200, although their
// squares exceed the range of double.
static inline long double __cdecl hypotl(long double _X, long double _Y) {
  return hypot((double)_X, (double)_Y);
}
// Steps by the spacing of double: from 1 toward 2 it gives 1 + 2^-52.
static inline long double __cdecl nextafterl(long double _X, long double _Y) {
  return nextafter((double)_X, (double)_Y);
}
static inline long double __cdecl powl(long double _X, long double _Y) {
  return pow((double)_X, (double)_Y);
}
// Takes the quotient nearest to the exact one, not the truncated one of fmodl: for 7 and 4 that is
// 2, so the result is -1.
static inline long double __cdecl remainderl(long double _X, long double _Y) {
  return remainder((double)_X, (double)_Y);
}
// The product is not rounded before the addition, so _X * _Y + _Z is no substitute.
static inline long double __cdecl fmal(long double _X, long double _Y, long double _Z) {
  return fma((double)_X, (double)_Y, (double)_Z);
}
// Splits into a fraction of magnitude from 0.5 up to 1 and a power of two: 8 gives 0.5 and stores
// 4. ldexpl reverses it.
static inline long double __cdecl frexpl(long double _X, int* _Exp) { return frexp((double)_X, _Exp); }
static inline int __cdecl ilogbl(long double _X) { return ilogb((double)_X); }
static inline long double __cdecl ldexpl(long double _X, int _Exp) { return ldexp((double)_X, _Exp); }
static inline long long __cdecl llrintl(long double _X) { return llrint((double)_X); }
static inline long long __cdecl llroundl(long double _X) { return llround((double)_X); }
// long has 32 bits in this ABI, so results beyond its range need llrintl or llroundl.
static inline long __cdecl lrintl(long double _X) { return lrint((double)_X); }
static inline long __cdecl lroundl(long double _X) { return lround((double)_X); }
// Both parts keep the sign of _X: -2.75 stores -2 and returns -0.75.
static inline long double __cdecl modfl(long double _X, long double* _Int) {
  // modf writes through a double pointer, and long double is a distinct type despite its equal
  // size, so _Int cannot be passed directly.
  double _Whole;
  double const _Fraction = modf((double)_X, &_Whole);
  *_Int = _Whole;
  return _Fraction;
}
static inline long double __cdecl nanl(char const* _Tag) { return nan(_Tag); }
// nextafter gives the same step as nexttoward here, because the wider second parameter of
// nexttoward adds no precision in this ABI.
static inline long double __cdecl nexttowardl(long double _X, long double _Y) {
  return nextafter((double)_X, (double)_Y);
}
// The result is that of remainderl; _Quo receives the sign and at least the low three bits of the
// quotient, not necessarily all of it. For 7 and 4 it stores 2 and returns -1.
static inline long double __cdecl remquol(long double _X, long double _Y, int* _Quo) {
  return remquo((double)_X, (double)_Y, _Quo);
}
static inline long double __cdecl scalblnl(long double _X, long _Exp) { return scalbln((double)_X, _Exp); }
static inline long double __cdecl scalbnl(long double _X, int _Exp) { return scalbn((double)_X, _Exp); }
// clang-format on

_CRT_END_C_HEADER

#ifdef __cplusplus
extern "C++" {
// Has no member type unless the condition is true, so a signature that names it drops out of
// overload resolution instead of failing to compile. Defined here, it spares this C header an
// include of <type_traits>.
template <bool _Enabled, class _Ty = void>
struct _Crt_enable_if {};
template <class _Ty>
struct _Crt_enable_if<true, _Ty> {
  using type = _Ty;
};

// Defines three floating-point overloads and a template for integers. Without the template,
// isnan(5) would be ambiguous, as int converts equally well to all three types. _Expression must
// name its operand _X, the parameter of those overloads; the template only forwards, as a double.
#define _CRT_CLASSIFY(_Name, _Result, _Expression)                                           \
  inline _Result _Name(float _X) noexcept { return _Expression; }                            \
  inline _Result _Name(double _X) noexcept { return _Expression; }                           \
  inline _Result _Name(long double _X) noexcept { return _Expression; }                      \
  template <class _Ty>                                                                       \
  inline typename _Crt_enable_if<__is_integral(_Ty), _Result>::type _Name(_Ty _I) noexcept { \
    return _Name(static_cast<double>(_I));                                                   \
  }
// The builtin returns one of its first five arguments by position: NaN, infinite, normal,
// subnormal, zero. Swapping two would still compile but misclassify.
_CRT_CLASSIFY(fpclassify, int,
              __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, _X))
_CRT_CLASSIFY(signbit, bool, __builtin_signbit(_X) != 0)
_CRT_CLASSIFY(isinf, bool, __builtin_isinf(_X) != 0)
_CRT_CLASSIFY(isnan, bool, __builtin_isnan(_X) != 0)
_CRT_CLASSIFY(isnormal, bool, __builtin_isnormal(_X) != 0)
_CRT_CLASSIFY(isfinite, bool, __builtin_isfinite(_X) != 0)
#undef _CRT_CLASSIFY

#define _CRT_COMPARE(_Name)                      \
  template <class _Ty1, class _Ty2>              \
  inline bool _Name(_Ty1 _X, _Ty2 _Y) noexcept { \
    return __builtin_##_Name(_X, _Y);            \
  }
_CRT_COMPARE(isgreater)
_CRT_COMPARE(isgreaterequal)
_CRT_COMPARE(isless)
_CRT_COMPARE(islessequal)
_CRT_COMPARE(islessgreater)
_CRT_COMPARE(isunordered)
#undef _CRT_COMPARE
}  // extern "C++"
#endif  // __cplusplus
