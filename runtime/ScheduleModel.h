// The schedule of a recurring report job, as the option window fills it and the job request carries
// it. Everything is a variant array or a text; these names only spell out the codes and positions.
//
// CycleStyle, zero-based [kind, settings]:
//   [0, "N"]                                   every N days
//   [1, ["N", weekday]]                        every N weeks on a weekday (0 Sunday ... 6 Saturday)
//   [2, [0, "M", "D"]]                         every M months on day D
//   [2, [1, "M", ordinal, weekday]]            every M months on the n-th weekday (ordinal 0 first ...
//                                              3 fourth, 4 last)
//   [3, X]                                     every X hours (a floating-point number)
// Counts and days are texts, kinds, ordinals and weekdays integers. An unchosen cycle leaves both
// elements unassigned.
//
// Range, zero-based: [start, 0] no end; [start, 1, "N"] end after N runs; [start, 2, end]; dates are
// "YYYYMMDD" texts.
//
// Period descriptor, zero-based: ["Y", "hh:nn", CycleStyle, range].
//
// Dynamic rule entry: fields joined by the character with code 3 (field numbers from 1).
//   range condition:  "0", control, move begin "Y"/"N", count, unit, mode, days,
//                     move end "Y"/"N", count, unit, mode, days, "D"/"M" [, position]
//   single date:      "1", control, move "Y"/"N", count, unit, mode, days, "D"/"M" [, position]
// Unit "0" weeks, "1" months; mode "0" add days, "1" first day, "2" last day; "D" a date condition,
// "M" a year-month condition; the position (appended at submission) is the condition's index in the
// request's caption array.
//
// Dynamic rules array, zero-based: [n, entry 1, ..., entry n].
#pragma once

enum TCycleKind { ckEveryDays = 0, ckEveryWeeks = 1, ckMonthly = 2, ckEveryHours = 3 };
enum TMonthlyCycle { mcOnDay = 0, mcOnWeekday = 1 };
enum TCycleRangeKind { crNoEnd = 0, crRepetitions = 1, crEndDate = 2 };

inline constexpr char kRuleFieldSep = '\x03';
inline constexpr const char* kRuleRange = "0";
inline constexpr const char* kRuleSingleDate = "1";

// Field numbers of a range entry and of a single-date entry.
inline constexpr int kRangeFieldCount = 13;
inline constexpr int kRangeBeginMove = 3;
inline constexpr int kRangeEndMove = 8;
inline constexpr int kRangeUnitLetter = 13;
inline constexpr int kRangePosition = 14;
inline constexpr int kSingleFieldCount = 8;
inline constexpr int kSingleMove = 3;
inline constexpr int kSingleUnitLetter = 8;
inline constexpr int kSinglePosition = 9;
