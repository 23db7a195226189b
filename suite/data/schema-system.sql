-- The suite's system database (KRVSYS): what the application server keeps for every company.

-- Condition schemes (the provider "pvdConSave"); one per name, user and program.
CREATE TABLE IF NOT EXISTS GENES (
    NCONDITION TEXT NOT NULL,    -- scheme name (at most 20 bytes)
    CREATOR TEXT NOT NULL,       -- user ID
    CREATE_DATE TEXT NOT NULL,   -- YYYYMMDD
    PROGRAMME TEXT NOT NULL,     -- program ID
    SCONDITION TEXT NOT NULL,    -- control list
    VCONDITION TEXT NOT NULL,    -- values text
    PRIMARY KEY (NCONDITION, CREATOR, PROGRAMME)
);

-- Jobs handed over by Request and Request1.
CREATE TABLE IF NOT EXISTS KRVJOB (
    JOBID TEXT PRIMARY KEY,      -- YYYYMMDD + six-digit number of the day
    BATCHID TEXT NOT NULL,       -- first eight characters of the job ID + "0001"
    PROGRAMME TEXT NOT NULL,
    COMPANY TEXT NOT NULL,
    CREATOR TEXT NOT NULL,
    DBNAME TEXT NOT NULL,
    PROGKIND TEXT NOT NULL,      -- "R"; lower case for a recurring job
    GENMODE INTEGER NOT NULL,    -- 0 queue, 1 real time, 2 at JOBTIME
    JOBTIME REAL NOT NULL,       -- date-time (days since 1899-12-30)
    CREATED REAL NOT NULL,       -- when the server took the job
    COMPUTER TEXT NOT NULL DEFAULT '', -- Request1's computer name
    REGISTERED INTEGER NOT NULL DEFAULT 0, -- 1: registered with Request1 for an at-once run
    REQUEST BLOB NOT NULL,       -- the whole job request, encoded as on the wire
    STATUS TEXT NOT NULL,        -- W waiting, F finished, E finished with errors
    MESSAGE TEXT NOT NULL DEFAULT '',
    STATUS_TIME REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS KRVJOB_USER ON KRVJOB (CREATOR, PROGRAMME);

-- Every status change of a job.
CREATE TABLE IF NOT EXISTS KRVJOBST (
    JOBID TEXT NOT NULL REFERENCES KRVJOB (JOBID),
    SEQ INTEGER NOT NULL,
    STATUS TEXT NOT NULL,
    MESSAGE TEXT NOT NULL,
    STAMP REAL NOT NULL,
    PRIMARY KEY (JOBID, SEQ)
);

-- The last job number given out per day.
CREATE TABLE IF NOT EXISTS KRVJOBNO (
    DAY TEXT PRIMARY KEY,
    LAST INTEGER NOT NULL
);

-- The schedule of a recurring job (elements 3 and 4 of its request), one row per job; columns
-- that do not belong to the job's cycle or range are Null.
CREATE TABLE IF NOT EXISTS KRVJOBPRD (
    JOBID TEXT PRIMARY KEY REFERENCES KRVJOB (JOBID),
    RUNTIME TEXT NOT NULL,       -- HH:MM
    CYCLEKIND INTEGER NOT NULL,  -- 0 every N days, 1 every N weeks, 2 monthly, 3 every X hours
    EVERY TEXT,                  -- as sent: N days, weeks or months (kinds 0-2), or "HHMM" of every H hours M minutes (kind 3)
    HOURS REAL,                  -- X hours (kind 3)
    MONTHMODE INTEGER,           -- kind 2: 0 on a day, 1 on the n-th weekday
    MONTHDAY TEXT,               -- kind 2 on a day: the day of the month, as sent
    ORDINAL INTEGER,             -- kind 2 on the n-th weekday: 0 first .. 3 fourth, 4 last
    WEEKDAY INTEGER,             -- kind 1, kind 2 on the n-th weekday: 0 Sunday .. 6 Saturday
    RANGESTART TEXT NOT NULL,    -- YYYYMMDD
    RANGEKIND INTEGER NOT NULL,  -- 0 no end, 1 after REPETITIONS runs, 2 until RANGEEND
    REPETITIONS TEXT,            -- as sent
    RANGEEND TEXT                -- YYYYMMDD
);

-- The dynamic date rules of a recurring job, in the order of the request: fields separated by the
-- character with code 3, the condition's position in the request's captions appended.
CREATE TABLE IF NOT EXISTS KRVJOBRULE (
    JOBID TEXT NOT NULL REFERENCES KRVJOB (JOBID),
    SEQ INTEGER NOT NULL,        -- 1..n
    RULE TEXT NOT NULL,
    PRIMARY KEY (JOBID, SEQ)
);
