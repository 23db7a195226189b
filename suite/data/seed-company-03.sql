-- Demo company 03, database KRVDEMO03: a Taipei trading house whose texts are kept in Big5 (code
-- page 950), for the Traditional edition; dates year/month/day in Republic-of-China years, no
-- ledger yet.

INSERT INTO KRVINTMA (MA001, MA002, MA003) VALUES
 ('CompanyID', '公司代號', '03'),
 ('CompanyName', '公司名稱', '示範貿易股份有限公司'),
 ('ProductID', '產品代號', '3'),
 ('VersionType', '版本類型', '3'),
 ('StartupPortal', '啟用入口網站', 'N'),
 ('Portal WS', '入口網站服務位址', '');

INSERT INTO KRVMB (MB001, MB002, MB003) VALUES
 ('Sys001', '5', '日期格式: 1 年月日 2 月日年 3 日月年 4 兩位民國年 5 三位民國年'),
 ('Sys002', '/', '日期分隔符號'),
 ('KRV002', '示範貿易', '視窗標題後綴'),
 ('SYS007', '依產品類別', '商品分類方式一'),
 ('SYS008', '', '商品分類方式二'),
 ('SYS009', '', '商品分類方式三'),
 ('SYS010', '', '商品分類方式四'),
 ('SYS026', '1', '日期類型: 1 使用民國年'),
 ('SYS181', 'N', '啟用網頁報表');

INSERT INTO KRVME (ME001, ME002, ME003) VALUES ('Zq', 'KRVDEMO03', 'ZqDB7.2.0000');

INSERT INTO KRVMA (MA001, MA002, MA003, MA004, MA005) VALUES
 ('DS', '系統管理員', '000000', '0223456789', 'admin@demo03.example'),
 ('C001', '陳會計', '001000', '0223456780', 'chen@demo03.example');

INSERT INTO ADMMF (MF001, MF002, MF003, MF004, MF005, MF006, MF007, MF008) VALUES
 ('DS', '*', 'Y', 'Y', 'YYYYYYYY', 'ADM', '', ''),
 ('C001', '*', 'Y', 'Y', 'YYYYYYYY', 'ACC', '', '');

INSERT INTO ACTMA (MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA022) VALUES
 ('1', '資產', 'Assets', '1', 'D', '', 'N', 'Y', 1),
 ('1101', '現金', 'Cash', '1', 'D', '1', 'N', 'Y', 2),
 ('1102', '銀行存款', 'Bank deposits', '1', 'D', '1', 'Y', 'Y', 2),
 ('1141', '應收帳款', 'Accounts receivable', '1', 'D', '1', 'Y', 'Y', 2),
 ('2', '負債', 'Liabilities', '2', 'C', '', 'N', 'Y', 1),
 ('2171', '應付帳款', 'Accounts payable', '2', 'C', '2', 'Y', 'Y', 2),
 ('3', '權益', 'Equity', '3', 'C', '', 'N', 'Y', 1),
 ('3101', '股本', 'Share capital', '3', 'C', '3', 'N', 'Y', 2),
 ('4', '營業收入', 'Revenue', '4', 'C', '', 'N', 'Y', 1),
 ('4111', '銷貨收入', 'Sales', '4', 'C', '4', 'N', 'Y', 2);

-- Calendar months.
INSERT INTO ACTMH (MH001, MH002, MH003, MH004, MH005) VALUES
 (2024, 1, '20240101', '20240131', 'N'), (2024, 2, '20240201', '20240229', 'N'),
 (2024, 3, '20240301', '20240331', 'N'), (2024, 4, '20240401', '20240430', 'N'),
 (2024, 5, '20240501', '20240531', 'N'), (2024, 6, '20240601', '20240630', 'N'),
 (2024, 7, '20240701', '20240731', 'N'), (2024, 8, '20240801', '20240831', 'N'),
 (2024, 9, '20240901', '20240930', 'N'), (2024, 10, '20241001', '20241031', 'N'),
 (2024, 11, '20241101', '20241130', 'N'), (2024, 12, '20241201', '20241231', 'N');
