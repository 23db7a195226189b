-- Demo company 02, database KRVDEMO02: a trading house, dates month-day-year with "-", no
-- Republic-of-China date types, no web reports, and a database older than the Traditional edition
-- requires.

INSERT INTO KRVINTMA (MA001, MA002, MA003) VALUES
 ('CompanyID', '公司代号', '02'),
 ('CompanyName', '公司名称', '示范贸易有限公司'),
 ('ProductID', '产品代号', '3'),
 ('VersionType', '版本类型', '2'),
 ('StartupPortal', '启用门户', 'Y'),
 ('Portal WS', '门户网络服务地址', 'http://127.0.0.1:8081/portal');

INSERT INTO KRVMB (MB001, MB002, MB003) VALUES
 ('Sys001', '2', '日期格式: 1 年月日 2 月日年 3 日月年 4 两位民国年 5 三位民国年'),
 ('Sys002', '-', '日期分隔符'),
 ('KRV002', '示范贸易', '窗口标题后缀'),
 ('SYS007', '', '商品分类方式一'),
 ('SYS008', '按供应商', '商品分类方式二'),
 ('SYS009', '', '商品分类方式三'),
 ('SYS010', '', '商品分类方式四'),
 ('SYS026', '2', '日期类型: 2 不使用民国年'),
 ('SYS181', 'N', '启用网页报表');

INSERT INTO KRVME (ME001, ME002, ME003) VALUES ('Zq', 'KRVDEMO02', 'ZqDB7.1.0500');

INSERT INTO KRVMA (MA001, MA002, MA003, MA004, MA005) VALUES
 ('DS', '系统管理员', '000000', '', 'admin@demo02.example'),
 ('B001', '赵主管', '001000', '13900000001', 'zhao@demo02.example');

INSERT INTO ADMMF (MF001, MF002, MF003, MF004, MF005, MF006, MF007, MF008) VALUES
 ('DS', '*', 'Y', 'Y', 'YYYYYYYY', 'ADM', '', ''),
 ('B001', '*', 'Y', 'Y', 'YYYYYYYY', 'ACC', '', '');

INSERT INTO ACTMA (MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA022) VALUES
 ('1', '资产', 'Assets', '1', 'D', '', 'N', 'Y', 1),
 ('1001', '现金', 'Cash', '1', 'D', '1', 'N', 'Y', 2),
 ('1002', '银行存款', 'Bank deposits', '1', 'D', '1', 'Y', 'Y', 2),
 ('1131', '应收账款', 'Accounts receivable', '1', 'D', '1', 'Y', 'Y', 2),
 ('2', '负债', 'Liabilities', '2', 'C', '', 'N', 'Y', 1),
 ('2121', '应付账款', 'Accounts payable', '2', 'C', '2', 'Y', 'Y', 2),
 ('3', '权益', 'Equity', '3', 'C', '', 'N', 'Y', 1),
 ('3101', '股本', 'Share capital', '3', 'C', '3', 'N', 'Y', 2),
 ('5', '损益', 'Profit and loss', '4', 'C', '', 'N', 'Y', 1),
 ('5101', '销售收入', 'Sales', '4', 'C', '5', 'N', 'Y', 2);

-- Fiscal year starting in April.
INSERT INTO ACTMH (MH001, MH002, MH003, MH004, MH005) VALUES
 (2024, 1, '20240401', '20240430', 'N'), (2024, 2, '20240501', '20240531', 'N'),
 (2024, 3, '20240601', '20240630', 'N'), (2024, 4, '20240701', '20240731', 'N'),
 (2024, 5, '20240801', '20240831', 'N'), (2024, 6, '20240901', '20240930', 'N'),
 (2024, 7, '20241001', '20241031', 'N'), (2024, 8, '20241101', '20241130', 'N'),
 (2024, 9, '20241201', '20241231', 'N'), (2024, 10, '20250101', '20250131', 'N'),
 (2024, 11, '20250201', '20250228', 'N'), (2024, 12, '20250301', '20250331', 'N');
