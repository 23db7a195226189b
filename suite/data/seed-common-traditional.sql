-- The common rows of a demo company kept in Big5 (code page 950): the rows of seed-common.sql in
-- Traditional Chinese. UTF-8 here; the loader writes the texts as database text of the
-- company's code page (Big5).

-- Message catalogue. "%s" takes the arguments the caller passes, in order.
INSERT INTO ADMMG (MG001, MG002, MG003, MG004) VALUES
 ('E', '000001', '輸入的代號不存在或無效! %s', 'The code does not exist or is not valid! %s'),
 ('E', '000005', '日期或年月格式不正確, 請重新輸入!', 'The date or year-month is not valid!'),
 ('E', '000006', '無法連接應用服務器, 請檢查服務器設置!', 'Cannot reach the application server!'),
 ('E', '000013', '作業提交失敗: %s', 'The job was not accepted: %s'),
 ('E', '000015', '無法讀取客戶端註冊表設置!', 'Cannot read the client registry settings!'),
 ('E', '000016', '客戶端配置中沒有服務器地址!', 'The client profile names no server!'),
 ('E', '000030', '無法生成製表日期條件!', 'Cannot build the print-date condition!'),
 ('E', '000036', '窗口名稱與程序代號不符!', 'The window does not belong to this program!'),
 ('E', '000037', '必填字段不可空白!', 'A required field is empty!'),
 ('E', '000038', '主程序傳入的參數不完整!', 'The host passed too few parameters!'),
 ('E', '000438', '數據庫版本過舊, 至少需要 %s!', 'The database version is too old; %s is required!'),
 ('E', '100082', '[%s] 不可早於 [%s]!', '[%s] must not be earlier than [%s]!'),
 ('E', '100110', '起始日期與截止日期不在同一會計期間!', 'Both dates must lie in the same accounting period!'),
 ('E', '200056', '截止科目級次必須大於 0 且不大於科目的最大級次!', 'The account level is out of range!'),
 ('E', '200057', '會計年月的月份必須在 01 到 13 之間!', 'The month must lie between 01 and 13!'),
 ('I', '000003', '此作業沒有定義環境設置或條件!', 'This program declares no settings or conditions!'),
 ('I', '000004', '作業已提交, 作業編號: %s', 'The job was submitted as %s'),
 ('I', '000005', '至少要選擇一種報表生成方式!', 'Choose at least one kind of output!'),
 ('I', '000008', '請檢查輸入的代號。', 'Please check the code.'),
 ('I', '000009', '請檢查指定日期', 'Please check the date'),
 ('I', '000010', '和指定時間。', ' and the time.'),
 ('I', '000011', '製表日期', 'Print date'),
 ('W', '000002', '%s 的數組大小不正確: 應有 %s 項, 實際上限為 %s!', 'Array %s has the wrong size: %s expected, upper bound %s!'),
 ('W', '000003', '%s 共 %s 項, 第 %s 項沒有內容!', '%s has %s entries; entry %s is empty!'),
 ('W', '000004', '%s 不存在, 請重新輸入!', '%s does not exist!'),
 ('W', '000014', '主程序傳入的控件值無效!', 'The host named a control the window does not have!'),
 ('R', '100235', '頁腳編號', 'Footer number'),
 ('R', '100236', '簽核編號', 'Sign-off number'),
 ('R', '200235', '條件方案套用失敗, 部分條件未能恢復!', 'The scheme could not be applied completely!');

-- Programs (GetSysInfo and the windows read code "01"; the report window code "11").
INSERT INTO ADMMB (MB001, MB002, MB003, MB004, MB005, MB006, MB007, MB008, MB009, MB010) VALUES
 ('GLTB07', '試算表', 'R', 'GL', '9.0', 'Y', 'GL.HLP', 'GLTB07S.Class1', 'Trial Balance', 'N'),
 ('GLTB01', '總分類賬', 'R', 'GL', '9.0', 'N', 'GL.HLP', 'GLTB01S.Class1', 'General Ledger', 'N'),
 ('GLTB02', '明細分類賬', 'R', 'GL', '9.0', 'N', 'GL.HLP', 'GLTB02S.Class1', 'Subsidiary Ledger', 'Y'),
 ('GLTB05', '科目餘額表', 'R', 'GL', '9.0', 'Y', 'GL.HLP', 'GLTB05S.Class1', 'Account Balances', 'N'),
 ('ACTI01', '會計科目維護', 'M', 'GL', '9.0', 'N', 'GL.HLP', '', 'Chart of Accounts', 'N');

-- Report settings.
INSERT INTO CMSMT (MT001, MT002, MT003, MT004, MT005, MT006, MT007, MT008, MT009, MT010, MT011, MT012, MT013, MT014, MT015, MT019, MT020) VALUES
 ('GLTB07', 'F01', 'Y', 'N', '本報表僅供內部使用', '金額單位: 元', '', 'S01', 'Y', 'N', '製表:', '審核:', '核准:', '1', '1', 'Y', 'N'),
 ('GLTB05', 'F02', 'N', 'Y', '機密文件', '', '', 'S02', 'N', 'N', '經辦:', '主管:', '', '1', '1', 'N', 'N');

-- Footer (1) and sign-off (2) catalogue.
INSERT INTO CMSMS (MS001, MS002, MS003, MS004, MS005, MS006) VALUES
 ('1', 'F01', '內部報表頁腳', '本報表僅供內部使用', '金額單位: 元', ''),
 ('1', 'F02', '機密報表頁腳', '機密文件', '', ''),
 ('1', 'F03', '外幣報表頁腳', '本報表含外幣金額', '外幣按期末匯率折算', '金額單位: 元'),
 ('2', 'S01', '三級簽核', '製表:', '審核:', '核准:'),
 ('2', 'S02', '兩級簽核', '經辦:', '主管:', ''),
 ('2', 'S03', '財務簽核', '會計:', '財務經理:', '總經理:');

-- The web report site.
INSERT INTO CMSMA (MA001, MA002, MA003) VALUES
 ('', 'http://127.0.0.1:8080', '本機網頁報表站點');

-- Currencies.
INSERT INTO CMSMF (MF001, MF002, MF003, MF004) VALUES
 ('RMB', '人民幣', '￥', 2),
 ('USD', '美元', '$', 2),
 ('EUR', '歐元', '€', 2),
 ('HKD', '港幣', 'HK$', 2),
 ('JPY', '日元', '￥', 0);

-- Common phrases ("" for every user).
INSERT INTO CMSMP (MP001, MP002, MP003) VALUES
 ('', 1, '本期數據已核對'),
 ('', 2, '請於月底前完成'),
 ('', 3, '按期末匯率折算'),
 ('DS', 1, '系統管理員核准');
