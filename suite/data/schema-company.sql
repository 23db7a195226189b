-- The tables of a company database. Texts are database text: bytes in the database code page
-- (GB2312, code page 936), written by the loader from the UTF-8 seed files.

-- System parameters (read by the counter's GetSysInfo as names and values).
CREATE TABLE KRVMB (
    MB001 TEXT PRIMARY KEY,      -- parameter name (Sys001, Sys002, KRV002, SYS007 ...)
    MB002 TEXT NOT NULL,         -- value
    MB003 TEXT NOT NULL DEFAULT '' -- description
);

-- Suite settings (the plug-in reads MA003 by MA001 through SimpleSQL).
CREATE TABLE KRVINTMA (
    MA001 TEXT PRIMARY KEY,      -- setting name (CompanyID, StartupPortal, Portal WS, ProductID ...)
    MA002 TEXT NOT NULL DEFAULT '', -- description
    MA003 TEXT NOT NULL DEFAULT ''  -- value
);

-- Database versions per product and database.
CREATE TABLE KRVME (
    ME001 TEXT NOT NULL,         -- product ("Zq")
    ME002 TEXT NOT NULL,         -- database name
    ME003 TEXT NOT NULL,         -- version text
    PRIMARY KEY (ME001, ME002)
);

-- The message catalogue: one text per type letter and six-digit number, with Format placeholders.
CREATE TABLE ADMMG (
    MG001 TEXT NOT NULL,         -- type letter (C D W E I Q R)
    MG002 TEXT NOT NULL,         -- six-digit number
    MG003 TEXT NOT NULL,         -- text
    MG004 TEXT NOT NULL DEFAULT '', -- English text
    PRIMARY KEY (MG001, MG002)
);

-- Programs.
CREATE TABLE ADMMB (
    MB001 TEXT PRIMARY KEY,      -- program ID, upper case
    MB002 TEXT NOT NULL,         -- name
    MB003 TEXT NOT NULL DEFAULT 'R', -- program kind
    MB004 TEXT NOT NULL DEFAULT '',  -- module
    MB005 TEXT NOT NULL DEFAULT '',  -- version
    MB006 TEXT NOT NULL DEFAULT 'N', -- write a job log ("Y")
    MB007 TEXT NOT NULL DEFAULT '',  -- help file
    MB008 TEXT NOT NULL DEFAULT '',  -- server class
    MB009 TEXT NOT NULL DEFAULT '',  -- English name
    MB010 TEXT NOT NULL DEFAULT 'N'  -- direct query locked ("Y")
);

-- Report settings per program: footer and sign-off defaults, print options.
CREATE TABLE CMSMT (
    MT001 TEXT PRIMARY KEY,      -- program ID
    MT002 TEXT NOT NULL DEFAULT '',  -- footer number
    MT003 TEXT NOT NULL DEFAULT 'Y', -- footer may be changed ("Y")
    MT004 TEXT NOT NULL DEFAULT 'N', -- footer on every page
    MT005 TEXT NOT NULL DEFAULT '',  -- footer line 1
    MT006 TEXT NOT NULL DEFAULT '',  -- footer line 2
    MT007 TEXT NOT NULL DEFAULT '',  -- footer line 3
    MT008 TEXT NOT NULL DEFAULT '',  -- sign-off number
    MT009 TEXT NOT NULL DEFAULT 'Y', -- sign-off may be changed ("Y")
    MT010 TEXT NOT NULL DEFAULT 'N', -- sign-off on every page
    MT011 TEXT NOT NULL DEFAULT '',  -- sign-off line 1
    MT012 TEXT NOT NULL DEFAULT '',  -- sign-off line 2
    MT013 TEXT NOT NULL DEFAULT '',  -- sign-off line 3
    MT014 TEXT NOT NULL DEFAULT '',  -- date kind printed
    MT015 TEXT NOT NULL DEFAULT '1', -- output flags
    MT016 TEXT NOT NULL DEFAULT '',  -- paper
    MT017 TEXT NOT NULL DEFAULT '',  -- orientation
    MT018 TEXT NOT NULL DEFAULT '',  -- reserved
    MT019 TEXT NOT NULL DEFAULT 'N', -- print the report conditions ("Y")
    MT020 TEXT NOT NULL DEFAULT 'N'  -- print the report maker ("Y")
);

-- Footer ("1") and sign-off ("2") catalogue.
CREATE TABLE CMSMS (
    MS001 TEXT NOT NULL,         -- kind: 1 footer, 2 sign-off
    MS002 TEXT NOT NULL,         -- number
    MS003 TEXT NOT NULL DEFAULT '', -- description
    MS004 TEXT NOT NULL DEFAULT '', -- line 1
    MS005 TEXT NOT NULL DEFAULT '', -- line 2
    MS006 TEXT NOT NULL DEFAULT '', -- line 3
    PRIMARY KEY (MS001, MS002)
);

-- Web report sites.
CREATE TABLE CMSMA (
    MA001 TEXT PRIMARY KEY,      -- site key ("" the default site)
    MA002 TEXT NOT NULL,         -- site address
    MA003 TEXT NOT NULL DEFAULT '' -- description
);

-- Currencies.
CREATE TABLE CMSMF (
    MF001 TEXT PRIMARY KEY,      -- currency code
    MF002 TEXT NOT NULL,         -- name
    MF003 TEXT NOT NULL DEFAULT '', -- symbol
    MF004 INTEGER NOT NULL DEFAULT 2 -- decimals
);

-- Common phrases.
CREATE TABLE CMSMP (
    MP001 TEXT NOT NULL,         -- user ID, "" for everyone
    MP002 INTEGER NOT NULL,      -- order
    MP003 TEXT NOT NULL,         -- phrase
    PRIMARY KEY (MP001, MP002)
);

-- Chart of accounts.
CREATE TABLE ACTMA (
    MA001 TEXT PRIMARY KEY,      -- account number
    MA002 TEXT NOT NULL,         -- name
    MA003 TEXT NOT NULL DEFAULT '', -- English name
    MA004 TEXT NOT NULL DEFAULT '', -- class: 1 assets 2 liabilities 3 equity 4 income 5 costs
    MA005 TEXT NOT NULL DEFAULT 'D', -- balance side: D debit, C credit
    MA006 TEXT NOT NULL DEFAULT '', -- parent account
    MA007 TEXT NOT NULL DEFAULT 'N', -- kept in foreign currency ("Y")
    MA008 TEXT NOT NULL DEFAULT 'Y', -- monetary account ("Y")
    MA022 INTEGER NOT NULL       -- level (1 = top)
);

-- Accounting periods.
CREATE TABLE ACTMH (
    MH001 INTEGER NOT NULL,      -- accounting year
    MH002 INTEGER NOT NULL,      -- period (1..13)
    MH003 TEXT NOT NULL,         -- first day YYYYMMDD
    MH004 TEXT NOT NULL,         -- last day YYYYMMDD
    MH005 TEXT NOT NULL DEFAULT 'N', -- closed ("Y")
    PRIMARY KEY (MH001, MH002)
);

-- Users.
CREATE TABLE KRVMA (
    MA001 TEXT PRIMARY KEY,      -- user ID
    MA002 TEXT NOT NULL,         -- name
    MA003 TEXT NOT NULL,         -- rights group ("000000" super users)
    MA004 TEXT NOT NULL DEFAULT '', -- mobile number
    MA005 TEXT NOT NULL DEFAULT '', -- mail address
    MA006 TEXT NOT NULL DEFAULT 'Y' -- active ("Y")
);

-- User rights per program ("*" for every program not listed).
CREATE TABLE ADMMF (
    MF001 TEXT NOT NULL,         -- user ID
    MF002 TEXT NOT NULL,         -- program ID or "*"
    MF003 TEXT NOT NULL DEFAULT 'Y', -- may print
    MF004 TEXT NOT NULL DEFAULT 'Y', -- may export
    MF005 TEXT NOT NULL DEFAULT 'YYYYYYYY', -- rights token (7th and 8th: lookup restrictions, "N" off)
    MF006 TEXT NOT NULL DEFAULT '', -- department
    MF007 TEXT NOT NULL DEFAULT '', -- restricted table ("" none)
    MF008 TEXT NOT NULL DEFAULT '', -- the codes allowed in that table, comma-separated
    PRIMARY KEY (MF001, MF002)
);

-- User-defined conditions: the list entries and their rows.
CREATE TABLE KRVUD (
    UD001 TEXT NOT NULL,         -- company ID
    UD002 TEXT NOT NULL,         -- program ID
    UD003 TEXT NOT NULL,         -- owner (user ID)
    UD004 TEXT NOT NULL,         -- code
    UD005 TEXT NOT NULL,         -- name
    UD006 TEXT NOT NULL DEFAULT 'N', -- shared ("Y")
    PRIMARY KEY (UD001, UD002, UD003, UD004)
);
CREATE TABLE KRVUE (
    UE001 TEXT NOT NULL,
    UE002 TEXT NOT NULL,
    UE003 TEXT NOT NULL,
    UE004 TEXT NOT NULL,
    UE005 INTEGER NOT NULL,      -- row number
    UE006 BLOB NOT NULL,         -- the row [control name, value, style, choice], encoded as on the wire
    PRIMARY KEY (UE001, UE002, UE003, UE004, UE005),
    FOREIGN KEY (UE001, UE002, UE003, UE004) REFERENCES KRVUD (UD001, UD002, UD003, UD004) ON DELETE CASCADE
);

-- The general ledger. Amounts are whole numbers of hundredths (cents) so that sums are exact;
-- balances and movements count debit positive. A voucher belongs to an accounting year and period
-- (1..12, and 13 for the closing entries of the year); only last-level accounts are booked.

-- Exchange rates of the foreign currencies, one per accounting month.
CREATE TABLE CMSMG (
    MG001 TEXT NOT NULL,         -- currency code (CMSMF)
    MG002 INTEGER NOT NULL,      -- accounting year
    MG003 INTEGER NOT NULL,      -- period (1..13)
    MG004 REAL NOT NULL,         -- local currency for one unit of the currency
    PRIMARY KEY (MG001, MG002, MG003)
);

-- Opening balances: what each last-level account held when the ledger was started, before its
-- first voucher. An account without a row starts at zero.
CREATE TABLE ACTMB (
    MB001 TEXT PRIMARY KEY,      -- account number (a last-level account of ACTMA)
    MB002 INTEGER NOT NULL,      -- balance in local currency, cents, debit positive
    MB003 TEXT NOT NULL DEFAULT '', -- currency of the foreign balance ("" none)
    MB004 INTEGER NOT NULL DEFAULT 0 -- balance in that currency, hundredths, debit positive
);

-- Voucher headers.
CREATE TABLE ACTTA (
    TA001 TEXT PRIMARY KEY,      -- voucher number
    TA002 INTEGER NOT NULL,      -- accounting year
    TA003 INTEGER NOT NULL,      -- period (1..13)
    TA004 TEXT NOT NULL,         -- voucher date YYYYMMDD
    TA005 TEXT NOT NULL DEFAULT 'N', -- posted ("Y")
    TA006 TEXT NOT NULL DEFAULT ''   -- description
);
CREATE INDEX ACTTA_PERIOD ON ACTTA (TA002, TA003);

-- Voucher lines: one account with its debit or credit amount; a line in a foreign currency keeps
-- the amount in that currency and the rate it was booked at as well.
CREATE TABLE ACTTB (
    TB001 TEXT NOT NULL REFERENCES ACTTA (TA001) ON DELETE CASCADE, -- voucher number
    TB002 INTEGER NOT NULL,      -- line number within the voucher
    TB003 TEXT NOT NULL,         -- account number (a last-level account of ACTMA)
    TB004 INTEGER NOT NULL DEFAULT 0, -- debit, local currency, cents
    TB005 INTEGER NOT NULL DEFAULT 0, -- credit, local currency, cents
    TB006 TEXT NOT NULL DEFAULT '',   -- currency of the line ("" local currency)
    TB007 REAL NOT NULL DEFAULT 1,    -- rate the line was booked at (local currency per unit)
    TB008 INTEGER NOT NULL DEFAULT 0, -- debit in that currency, hundredths
    TB009 INTEGER NOT NULL DEFAULT 0, -- credit in that currency, hundredths
    PRIMARY KEY (TB001, TB002)
);
CREATE INDEX ACTTB_ACCOUNT ON ACTTB (TB003);
