// Jobs and their status.
#include "suite/appserver/JobStore.h"

#include <cstdio>

#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"
#include "ui/WireCodec.h"

namespace suite {

using namespace plat::literals;

namespace {

// Every refusal goes through here, so callers of the store catch one exception type, EJobRefused,
// which carries the reason text.
[[noreturn]] void Refuse(const std::string& why) {
    throw EJobRefused(why);
}

// Element i of a one-based or zero-based one-dimensional array, Unassigned when outside it.
plat::Variant At(const plat::Variant& array, int i) {
    const auto& a = array.Array();
    // The bounds are read from the array itself, so this serves both the zero-based request and
    // the one-based environment. An index outside them yields Unassigned instead of raising:
    // At(env, 10) on a nine-entry environment returns Unassigned, which callers treat as "not
    // given".
    if (i < a.LowBound(1) || i > a.HighBound(1)) return plat::Variant();
    return a.At(i);
}

// Element i of the environment as database text. Texts, numbers, dates and Booleans are written as
// text; anything else where a text belongs (an array, an error value, an object) makes the request
// malformed.
std::string EnvText(const plat::Variant& env, int i) {
    const plat::Variant& v = At(env, i);
    // An Empty or Null entry passes this check and goes to DbText like a text.
    if (!v.IsEmptyOrNull() && !v.IsString() && !v.IsNumeric() && !v.IsDate() && !v.IsBoolean())
        Refuse("环境设置第 "_pt + std::to_string(i) + " 项必须是文字!"_pt);
    return DbText(v);
}

bool IsOneDimensional(const plat::Variant& v) {
    // Only a count of exactly one passes; a two-dimensional array is refused even when its sizes
    // look right.
    return plat::VarArrayDimCount(v) == 1;
}

int IntegerOf(const plat::Variant& v, const std::string& what) {
    try {
        // Any failed conversion becomes a refusal naming `what`, so a text where a count belongs
        // refuses the job instead of leaking a platform exception.
        return v.AsInteger();
    } catch (const plat::Exception&) {
        Refuse(what + "不是整数!"_pt);
    }
}

// The parts of a request the server reads; the whole request is kept as it came.
struct RequestShape {
    plat::Variant Env;
    int EnvCount = 0;
    int ConditionCount = 0;
    bool Periodic = false;
    std::optional<JobPeriod> Period;  // of a recurring job
};

RequestShape CheckRequest(const plat::Variant& request) {
    if (!IsOneDimensional(request)) Refuse("作业请求不是数组!"_pt);
    const int low = plat::VarArrayLowBound(request, 1);
    const int high = plat::VarArrayHighBound(request, 1);
    // Element 0 is the environment, 1 the captions, 2 the values; a recurring job adds the period
    // descriptor at 3 and the rules at 4.
    if (low != 0 || (high != 2 && high != 4)) Refuse("作业请求必须有 3 或 5 个元素!"_pt);
    RequestShape shape;
    shape.Env = request[0];
    if (!IsOneDimensional(shape.Env) || plat::VarArrayLowBound(shape.Env, 1) != 1)
        Refuse("环境设置必须是从 1 开始的数组!"_pt);
    shape.EnvCount = IntegerOf(At(shape.Env, 2), "环境设置个数"_pt);
    shape.ConditionCount = IntegerOf(At(shape.Env, 3), "条件个数"_pt);
    // Entry 2 of the environment must equal its own high bound, and be at least 9: a 14-entry
    // environment must say 14 there.
    if (shape.EnvCount < 9 || plat::VarArrayHighBound(shape.Env, 1) != shape.EnvCount)
        Refuse("环境设置个数与数组大小不符!"_pt);
    for (int part = 1; part <= 2; ++part) {
        const plat::Variant& list = request[part];
        // Captions and values are both one-based and hold exactly ConditionCount entries, so they
        // pair up index by index.
        if (!IsOneDimensional(list) || plat::VarArrayLowBound(list, 1) != 1 ||
            plat::VarArrayHighBound(list, 1) != shape.ConditionCount)
            Refuse((part == 1 ? "条件标题"_pt : "条件值"_pt) + "个数与条件个数不符!"_pt);
    }
    for (int i = 1; i <= shape.ConditionCount; ++i) {
        const plat::Variant caption = At(request[1], i);
        // Each caption is a pair with any low bound: high minus low must be 1.
        if (!IsOneDimensional(caption) ||
            plat::VarArrayHighBound(caption, 1) - plat::VarArrayLowBound(caption, 1) != 1)
            Refuse("条件标题必须是 [标题, 控件名称]!"_pt);
    }
    // A code made only of blanks counts as missing.
    if (plat::Trim(EnvText(shape.Env, 1)).empty()) Refuse("作业请求没有程序代号!"_pt);
    for (int i : {4, 5, 6})
        if (plat::Trim(EnvText(shape.Env, i)).empty()) Refuse("作业请求没有公司、用户或数据库!"_pt);
    const std::string kind = EnvText(shape.Env, 9);
    // The job is recurring when its kind entry differs from its upper-case form. "r" is recurring;
    // "R", "1" and an empty kind are not.
    shape.Periodic = !kind.empty() && kind != plat::UpperCase(kind);
    // The element count must agree with the kind both ways.
    if (shape.Periodic && high != 4) Refuse("周期作业缺少周期设置或动态日期规则!"_pt);
    if (!shape.Periodic && high != 2) Refuse("只有周期作业才有周期设置!"_pt);
    const plat::Variant mode = At(shape.Env, 10);
    // The generation mode is optional; when given it must be 0, 1 or 2.
    if (!mode.IsEmptyOrNull()) {
        const int m = IntegerOf(mode, "生成方式"_pt);
        if (m < 0 || m > 2) Refuse("生成方式只能是 0、1 或 2!"_pt);
    }
    // Any refusal raised while reading the period leaves CheckRequest before the store writes
    // anything.
    if (shape.Periodic) shape.Period = ReadJobPeriod(request[3], request[4], request[1]);
    return shape;
}

double DateTimeOf(const plat::Variant& v, double fallback) {
    // Returning the fallback for an empty entry lets Submit chain entry 11, then entry 7, then
    // now.
    if (v.IsEmptyOrNull()) return fallback;
    try {
        return v.AsDateTime().Value;
    } catch (const plat::Exception&) {
        Refuse("作业时间不是日期时间!"_pt);
    }
}

}  // namespace

std::string BatchIDOf(const std::string& jobID) {
    // The first eight characters are the day part of NextJobID, so every job taken on one day gets
    // the batch ID "YYYYMMDD0001".
    return jobID.substr(0, 8) + "0001";
}

std::string JobStore::NextJobID(double now) {
    const std::string day = plat::FormatDateTime("yyyymmdd", plat::TDateTime(now));
    // One statement keeps a counter per day: the day's first job inserts 1, each later one adds 1,
    // and RETURNING hands back the new value.
    auto bump = db_.Prepare(
        "INSERT INTO KRVJOBNO (DAY, LAST) VALUES (?, 1) ON CONFLICT (DAY) DO UPDATE SET LAST = LAST + 1 "
        "RETURNING LAST");
    bump.Bind(1, day);
    if (!bump.Step()) throw plat::EDatabaseError("No job number was given out");
    const std::int64_t number = bump.Int(0);
    // Step read the returned row; Run finishes the statement so the increment takes effect.
    bump.Run();
    char text[32];
    // Zero-padded to six digits: number 12 gives "000012" and the ID "YYYYMMDD000012". A number
    // past 999999 makes the ID longer.
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(number));
    return day + text;
}

void JobStore::AddHistory(const std::string& jobID, const std::string& status, const std::string& message,
                          double stamp) {
    // SEQ is worked out inside the insert as the job's highest SEQ plus one, so a job's history is
    // numbered 1, 2, 3 in the order written. Both callers run this inside their own transaction.
    auto stmt = db_.Prepare(
        "INSERT INTO KRVJOBST (JOBID, SEQ, STATUS, MESSAGE, STAMP) "
        "VALUES (?, (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM KRVJOBST WHERE JOBID = ?), ?, ?, ?)");
    stmt.Bind(1, jobID).Bind(2, jobID).Bind(3, status).Bind(4, message).Bind(5, stamp).Run();
}

std::string JobStore::Submit(const plat::Variant& request, const std::string& computer, bool registered) {
    // The request is checked before any database work, so a refused request writes nothing and
    // uses no job number.
    const RequestShape shape = CheckRequest(request);
    const double now = plat::Machine::Current().Now().Value;
    const std::string encoded = ui::wire::EncodeVariant(request);

    // The job number, job row, period rows and first history row are committed together, and only
    // at the end.
    Transaction tx(db_);
    const std::string jobID = NextJobID(now);
    const plat::Variant mode = At(shape.Env, 10);
    auto insert = db_.Prepare(
        "INSERT INTO KRVJOB (JOBID, BATCHID, PROGRAMME, COMPANY, CREATOR, DBNAME, PROGKIND, GENMODE, "
        "JOBTIME, "
        "CREATED, COMPUTER, REGISTERED, REQUEST, STATUS, MESSAGE, STATUS_TIME) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', '', ?)");
    insert.Bind(1, jobID).Bind(2, BatchIDOf(jobID));
    insert.Bind(3, plat::UpperCase(plat::Trim(EnvText(shape.Env, 1))));
    insert.Bind(4, EnvText(shape.Env, 4)).Bind(5, EnvText(shape.Env, 5)).Bind(6, EnvText(shape.Env, 6));
    insert.Bind(7, EnvText(shape.Env, 9));
    insert.Bind(8, mode.IsEmptyOrNull() ? 0 : mode.AsInteger());
    // The job time is entry 11 when given, otherwise entry 7, otherwise the moment of taking the
    // job.
    insert.Bind(9, DateTimeOf(At(shape.Env, 11), DateTimeOf(At(shape.Env, 7), now)));
    insert.Bind(10, now).Bind(11, computer).Bind(12, registered ? 1 : 0).BindBlob(13, encoded).Bind(14, now);
    insert.Run();
    // Only a recurring job has a period; the others keep no KRVJOBPRD row.
    if (shape.Period) StorePeriod(jobID, *shape.Period);
    AddHistory(jobID, "W", "", now);
    tx.Commit();
    return jobID;
}

void JobStore::StorePeriod(const std::string& jobID, const JobPeriod& p) {
    const JobCycle& c = p.Cycle;
    const bool monthly = c.Kind == CycleKind::Monthly;
    const bool onWeekday = monthly && c.Month == MonthMode::OnWeekday;
    auto period = db_.Prepare(
        "INSERT INTO KRVJOBPRD (JOBID, RUNTIME, CYCLEKIND, EVERY, HOURS, MONTHMODE, MONTHDAY, ORDINAL, "
        "WEEKDAY, "
        "RANGESTART, RANGEKIND, REPETITIONS, RANGEEND) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A column that does not belong to the job's cycle or range is Null.
    const auto bindIf = [&period](int i, bool present, const auto& value) {
        if (present) {
            period.Bind(i, value);
        } else {
            period.BindNull(i);
        }
    };
    const bool hourly = c.Kind == CycleKind::EveryHours;
    period.Bind(1, jobID).Bind(2, p.RunTime).Bind(3, static_cast<int>(c.Kind));
    // EVERY holds the interval as sent: N days, weeks or months, or the "HHMM" of the hours-and-
    // minutes cycle; HOURS the hours of either hourly cycle.
    bindIf(4, !hourly || !c.HourMin.empty(), hourly ? c.HourMin : c.Every);
    bindIf(5, hourly, c.Hours);
    bindIf(6, monthly, static_cast<int>(c.Month));
    bindIf(7, monthly && !onWeekday, c.Day);
    bindIf(8, onWeekday, c.Ordinal);
    bindIf(9, onWeekday || c.Kind == CycleKind::EveryWeeks, c.Weekday);
    period.Bind(10, p.Start).Bind(11, static_cast<int>(p.Range));
    bindIf(12, p.Range == RangeKind::Repetitions, p.Repetitions);
    bindIf(13, p.Range == RangeKind::EndDate, p.End);
    period.Run();
    // Rules are numbered from 1 in their given order, so Period reads them back in the same order
    // by SEQ.
    int seq = 0;
    for (const auto& rule : p.Rules) {
        auto insert = db_.Prepare("INSERT INTO KRVJOBRULE (JOBID, SEQ, RULE) VALUES (?, ?, ?)");
        insert.Bind(1, jobID).Bind(2, ++seq).Bind(3, rule).Run();
    }
}

std::optional<JobPeriod> JobStore::Period(const std::string& jobID) {
    auto stmt = db_.Prepare(
        "SELECT RUNTIME, CYCLEKIND, EVERY, HOURS, MONTHMODE, MONTHDAY, ORDINAL, WEEKDAY, RANGESTART, "
        "RANGEKIND, "
        "REPETITIONS, RANGEEND FROM KRVJOBPRD WHERE JOBID = ?");
    stmt.Bind(1, jobID);
    // A job with no KRVJOBPRD row reads as not recurring.
    if (!stmt.Step()) return std::nullopt;
    JobPeriod p;
    p.RunTime = stmt.Text(0);
    JobCycle& c = p.Cycle;
    c.Kind = static_cast<CycleKind>(stmt.Int(1));
    c.Every = stmt.Text(2);
    c.Hours = stmt.Real(3);
    // Undoes StorePeriod's sharing of EVERY: for the hourly cycle it holds the "HHMM", not a
    // count.
    if (c.Kind == CycleKind::EveryHours) {
        c.HourMin = c.Every;
        c.Every.clear();
    }
    c.Month = static_cast<MonthMode>(stmt.Int(4));
    c.Day = stmt.Text(5);
    c.Ordinal = static_cast<int>(stmt.Int(6));
    c.Weekday = static_cast<int>(stmt.Int(7));
    p.Start = stmt.Text(8);
    p.Range = static_cast<RangeKind>(stmt.Int(9));
    p.Repetitions = stmt.Text(10);
    p.End = stmt.Text(11);
    auto rules = db_.Prepare("SELECT RULE FROM KRVJOBRULE WHERE JOBID = ? ORDER BY SEQ");
    rules.Bind(1, jobID);
    while (rules.Step())
        p.Rules.push_back(rules.Text(0));
    return p;
}

void JobStore::UpdateStatus(const std::string& jobID, const std::string& message, double stamp) {
    // A message that is empty or only blanks means finished ("F"); any other text means finished
    // with errors ("E").
    const std::string status = plat::Trim(message).empty() ? "F" : "E";
    Transaction tx(db_);
    auto update = db_.Prepare("UPDATE KRVJOB SET STATUS = ?, MESSAGE = ?, STATUS_TIME = ? WHERE JOBID = ?");
    update.Bind(1, status).Bind(2, message).Bind(3, stamp).Bind(4, jobID).Run();
    // No row changed means no such job; the refusal comes before any history row is written, and
    // the transaction is never committed.
    if (db_.Changes() == 0) Refuse("作业不存在: "_pt + jobID);
    AddHistory(jobID, status, message, stamp);
    tx.Commit();
}

std::optional<JobRecord> JobStore::Find(const std::string& jobID) {
    auto stmt = db_.Prepare(
        "SELECT JOBID, BATCHID, PROGRAMME, COMPANY, CREATOR, DBNAME, PROGKIND, GENMODE, JOBTIME, CREATED, "
        "COMPUTER, REGISTERED, STATUS, MESSAGE, REQUEST FROM KRVJOB WHERE JOBID = ?");
    stmt.Bind(1, jobID);
    if (!stmt.Step()) return std::nullopt;
    JobRecord r;
    r.JobID = stmt.Text(0);
    r.BatchID = stmt.Text(1);
    r.Program = stmt.Text(2);
    r.Company = stmt.Text(3);
    r.User = stmt.Text(4);
    r.DBName = stmt.Text(5);
    r.ProgramKind = stmt.Text(6);
    r.GenerationMode = static_cast<int>(stmt.Int(7));
    r.JobTime = stmt.Real(8);
    r.Created = stmt.Real(9);
    r.Computer = stmt.Text(10);
    r.Registered = stmt.Int(11) != 0;
    r.Status = stmt.Text(12);
    r.Message = stmt.Text(13);
    // The request comes back from the blob Submit encoded, unchanged from how it was received.
    r.Request = ui::wire::DecodeVariant(stmt.Blob(14));
    return r;
}

plat::Variant JobStore::History(const std::string& jobID) {
    auto stmt = db_.Prepare("SELECT STATUS, MESSAGE, STAMP FROM KRVJOBST WHERE JOBID = ? ORDER BY SEQ");
    stmt.Bind(1, jobID);
    std::vector<plat::Variant> rows;
    while (stmt.Step())
        rows.push_back(plat::VarArrayOf({plat::Variant(stmt.Text(0)), plat::Variant(stmt.Text(1)),
                                         plat::Variant(plat::TDateTime(stmt.Real(2)))}));
    return plat::VarArrayOf(std::move(rows));
}

}  // namespace suite
