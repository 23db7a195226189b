inherited frmBaseOpt: TfrmBaseOpt
  inherited pnlCondition: TPanel
    inherited ToolBar1: TToolBar
      inherited btnInsert: TToolButton
        OnClick = btnInsertClick
      end
    end
  end
  inherited pgOption: TExtPageControl
    inherited tsOption2: TTabSheet
      object grpGenTime: TGroupBox
        Left = 8
        Top = 36
        Width = 320
        Height = 110
        Caption = '產生時間'
        TabOrder = 1
        object rdoRealTime: TVxRadioButton
          Left = 8
          Top = 18
          Width = 150
          Height = 17
          Caption = '即時產生資訊'
          Hint = '資訊需要立即產生'
          TabOrder = 0
          OnClick = rdoQueueClick
        end
        object rdoQueue: TVxRadioButton
          Left = 8
          Top = 38
          Width = 150
          Height = 17
          Caption = '放入工作佇列'
          Checked = True
          Hint = '排入工作佇列等候執行'
          TabOrder = 1
          OnClick = rdoQueueClick
        end
        object rdoExceptTime: TVxRadioButton
          Left = 8
          Top = 58
          Width = 150
          Height = 17
          Caption = '在下列時間產生資訊'
          Hint = '按設定時間產生報表'
          TabOrder = 2
          OnClick = rdoExceptTimeClick
        end
        object pnlTime: TPanel
          Left = 24
          Top = 78
          Width = 290
          Height = 26
          BevelOuter = bvNone
          Enabled = False
          TabOrder = 3
          object lblHour: TLabel
            Left = 160
            Top = 6
            Caption = '時'
          end
          object lblMin: TLabel
            Left = 212
            Top = 6
            Caption = '分'
          end
          object lblSec: TLabel
            Left = 264
            Top = 6
            Caption = '秒'
          end
          object edDate: TMaskEdit
            Left = 0
            Top = 2
            Width = 85
            Height = 21
            Hint = '[F2]日期快手'
            TabOrder = 0
          end
          object btnDate: TF2Button
            Left = 85
            Top = 2
            Width = 21
            Height = 21
            Hint = '日期快手'
            F2Control = edDate
            GlyphIndex = 9
          end
          object edHour: TVxSpinEdit
            Left = 112
            Top = 2
            Width = 44
            Height = 21
            Hint = '時間: 時'
            MaxLength = 2
            MaxValue = 23
            TabOrder = 1
          end
          object edMin: TVxSpinEdit
            Left = 176
            Top = 2
            Width = 34
            Height = 21
            Hint = '時間: 分'
            MaxLength = 2
            MaxValue = 59
            TabOrder = 2
          end
          object edSec: TVxSpinEdit
            Left = 228
            Top = 2
            Width = 34
            Height = 21
            Hint = '時間: 秒'
            MaxLength = 2
            MaxValue = 59
            TabOrder = 3
          end
        end
      end
      object chkNotify: TBitCheckBox
        Left = 8
        Top = 152
        Width = 97
        Height = 17
        Caption = '完成後通知'
        TabOrder = 2
        OnClick = chkNotifyClick
      end
      object btnNotify: TF2Button
        Left = 108
        Top = 150
        Width = 21
        Height = 21
        Enabled = False
        Hint = '選擇需要通知的使用者'
        GlyphIndex = 3
        OnClick = btnNotifyClick
      end
      object grpAlarm: TGroupBox
        Left = 8
        Top = 176
        Width = 200
        Height = 44
        Caption = '通知方式'
        TabOrder = 3
        Visible = False
        object chkAlarm: TCheckBox
          Left = 8
          Top = 18
          Width = 90
          Height = 17
          Caption = '顯示訊息'
          TabOrder = 0
          Visible = False
        end
        object chkVxPager: TCheckBox
          Left = 100
          Top = 18
          Width = 90
          Height = 17
          Caption = 'B.B.CALL'
          TabOrder = 1
          Visible = False
        end
      end
    end
    object tsPeriodOption: TTabSheet
      Caption = '週期性設定'
      TabVisible = False
      OnShow = tsPeriodOptionShow
      object lblPeriod1: TLabel
        Left = 8
        Top = 10
        Caption = '執行時間'
      end
      object lblPeriod2: TLabel
        Left = 118
        Top = 10
        Caption = '時'
      end
      object lblPeriod3: TLabel
        Left = 182
        Top = 10
        Caption = '分'
      end
      object sePeriodHour: TVxSpinEdit
        Left = 68
        Top = 6
        Width = 46
        Height = 21
        MaxLength = 2
        MaxValue = 23
        TabOrder = 0
        OnExit = sePeriodHourExit
      end
      object sePeriodMin: TVxSpinEdit
        Left = 132
        Top = 6
        Width = 46
        Height = 21
        MaxLength = 2
        MaxValue = 59
        TabOrder = 1
        OnExit = sePeriodHourExit
      end
      object gbCycleStyle: TGroupBox
        Left = 8
        Top = 32
        Width = 510
        Height = 100
        Caption = '循環模式'
        TabOrder = 2
        object rdoEveryday: TVxRadioButton
          Left = 8
          Top = 16
          Width = 90
          Height = 17
          Caption = '每天'
          Checked = True
          TabOrder = 0
          OnClick = rdoEverydayClick
        end
        object rdoEveryWeek: TVxRadioButton
          Left = 8
          Top = 34
          Width = 90
          Height = 17
          Caption = '每週'
          TabOrder = 1
          OnClick = rdoEveryWeekClick
        end
        object rdoEveryMonth: TVxRadioButton
          Left = 8
          Top = 52
          Width = 90
          Height = 17
          Caption = '每月'
          TabOrder = 2
          OnClick = rdoEveryMonthClick
        end
        object rbEveryHour: TVxRadioButton
          Left = 8
          Top = 70
          Width = 90
          Height = 17
          Caption = '每小時'
          TabOrder = 3
          OnClick = rbEveryHourClick
        end
        object pnDay: TPanel
          Left = 110
          Top = 13
          Width = 390
          Height = 54
          BevelOuter = bvNone
          TabOrder = 4
          object lblPeriod4: TLabel
            Left = 4
            Top = 6
            Caption = '每'
          end
          object lblPeriod5: TLabel
            Left = 72
            Top = 6
            Caption = '天'
          end
          object meDay: TMaskEdit
            Left = 22
            Top = 2
            Width = 46
            Height = 21
            MaxLength = 3
            TabOrder = 0
            Text = '1'
            OnExit = meDayExit
          end
        end
        object pnWeek: TPanel
          Left = 110
          Top = 80
          Width = 390
          Height = 54
          BevelOuter = bvNone
          TabOrder = 5
          Visible = False
          object lblPeriod6: TLabel
            Left = 4
            Top = 6
            Caption = ' 重複於每'
          end
          object lblPeriod7: TLabel
            Left = 118
            Top = 6
            Caption = '週的'
          end
          object meWeek: TMaskEdit
            Left = 66
            Top = 2
            Width = 46
            Height = 21
            MaxLength = 2
            TabOrder = 0
            Text = '1'
            OnExit = meDayExit
          end
          object cboDayofWeek: TComboBox
            Left = 150
            Top = 2
            Width = 80
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              '星期日'
              '星期一'
              '星期二'
              '星期三'
              '星期四'
              '星期五'
              '星期六')
            TabOrder = 1
          end
        end
        object pnMonth: TPanel
          Left = 110
          Top = 140
          Width = 390
          Height = 54
          BevelOuter = bvNone
          TabOrder = 6
          Visible = False
          object lblPeriod8: TLabel
            Left = 100
            Top = 6
            Caption = '個月的'
          end
          object lblPeriod9: TLabel
            Left = 192
            Top = 6
            Caption = '日'
          end
          object lblPeriod10: TLabel
            Left = 100
            Top = 32
            Caption = '個月的'
          end
          object rdomonth_1: TVxRadioButton
            Left = 4
            Top = 4
            Width = 40
            Height = 17
            Caption = '每'
            Checked = True
            TabOrder = 0
            OnClick = rdomonth_1Click
          end
          object meMonth_M1: TMaskEdit
            Left = 48
            Top = 2
            Width = 46
            Height = 21
            MaxLength = 2
            TabOrder = 1
            Text = '1'
            OnExit = meDayExit
          end
          object meMonth_D: TMaskEdit
            Left = 140
            Top = 2
            Width = 46
            Height = 21
            MaxLength = 2
            TabOrder = 2
            Text = '1'
            OnExit = meMonth_DExit
          end
          object rdomonth_2: TVxRadioButton
            Left = 4
            Top = 30
            Width = 40
            Height = 17
            Caption = '每'
            TabOrder = 3
            OnClick = rdomonth_2Click
          end
          object meMonth_M2: TMaskEdit
            Left = 48
            Top = 28
            Width = 46
            Height = 21
            MaxLength = 2
            TabOrder = 4
            Text = '1'
            OnExit = meDayExit
          end
          object cbo1Month_M2: TComboBox
            Left = 140
            Top = 28
            Width = 80
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              '第 1 個'
              '第 2 個'
              '第 3 個'
              '第 4 個'
              '最後')
            TabOrder = 5
          end
          object cbo2Month_M2: TComboBox
            Left = 226
            Top = 28
            Width = 80
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              '星期日'
              '星期一'
              '星期二'
              '星期三'
              '星期四'
              '星期五'
              '星期六')
            TabOrder = 6
          end
        end
        object pnEveryHour: TPanel
          Left = 103
          Top = 200
          Width = 390
          Height = 26
          BevelOuter = bvNone
          TabOrder = 7
          Visible = False
          object lblEveryHour1: TLabel
            Left = 4
            Top = 6
            Caption = '每隔'
          end
          object lblEveryHour2: TLabel
            Left = 100
            Top = 6
            Caption = '小時處理一次資料'
          end
          object edEveryHour: TEdit
            Left = 36
            Top = 2
            Width = 60
            Height = 21
            MaxLength = 6
            TabOrder = 0
            Text = '1'
            OnExit = edEveryHourExit
            OnKeyPress = edEveryHourKeyPress
          end
        end
      end
      object gbCycleRang: TGroupBox
        Left = 8
        Top = 136
        Width = 510
        Height = 92
        Caption = '循環範圍'
        TabOrder = 3
        object lblPeriod11: TLabel
          Left = 8
          Top = 22
          Caption = '開始日期'
        end
        object lblPeriod12: TLabel
          Left = 300
          Top = 44
          Caption = '次後退出'
        end
        object meStartDate: TMaskEdit
          Left = 66
          Top = 18
          Width = 85
          Height = 21
          TabOrder = 0
        end
        object btnStartDate: TF2Button
          Left = 151
          Top = 18
          Width = 21
          Height = 21
          Hint = '日期快手'
          F2Control = meStartDate
          GlyphIndex = 9
        end
        object rbCycleRang_1: TVxRadioButton
          Left = 190
          Top = 20
          Width = 120
          Height = 17
          Caption = '沒有退出日期'
          Checked = True
          TabOrder = 1
          OnClick = rbCycleRang_1Click
        end
        object rbCycleRang_2: TVxRadioButton
          Left = 190
          Top = 42
          Width = 60
          Height = 17
          Caption = '在反覆'
          TabOrder = 2
          OnClick = rbCycleRang_2Click
        end
        object meCycleRang_2: TMaskEdit
          Left = 252
          Top = 40
          Width = 44
          Height = 21
          MaxLength = 3
          TabOrder = 3
          OnChange = meCycleRang_2Change
          OnExit = meDayExit
        end
        object rbCycleRang_3: TVxRadioButton
          Left = 190
          Top = 64
          Width = 80
          Height = 17
          Caption = '退出日期'
          TabOrder = 4
          OnClick = rbCycleRang_3Click
        end
        object meEndDate: TMaskEdit
          Left = 272
          Top = 62
          Width = 85
          Height = 21
          TabOrder = 5
          OnChange = meEndDateChange
          OnExit = meEndDateExit
        end
        object btnEndDate: TF2Button
          Left = 357
          Top = 62
          Width = 21
          Height = 21
          Hint = '日期快手'
          F2Control = meEndDate
          GlyphIndex = 9
        end
      end
      object gbDynamicFields: TGroupBox
        Left = 8
        Top = 232
        Width = 510
        Height = 120
        Caption = '變動欄位'
        TabOrder = 4
        object lblDynamicCondition: TLabel
          Left = 8
          Top = 22
          Caption = '   條件:'
        end
        object cbocondition: TComboBox
          Left = 60
          Top = 18
          Width = 200
          Height = 21
          Style = csDropDownList
          TabOrder = 0
          OnChange = cboconditionChange
        end
        object pnSp: TPanel
          Left = 8
          Top = 44
          Width = 494
          Height = 70
          BevelOuter = bvNone
          TabOrder = 1
          object lblRunDay_B: TLabel
            Left = 110
            Top = 8
            Caption = '=預定執行日'
          end
          object lblDays_B: TLabel
            Left = 440
            Top = 8
            Caption = '天'
          end
          object lblRunDay_E: TLabel
            Left = 110
            Top = 40
            Caption = '=預定執行日'
          end
          object lblDays_E: TLabel
            Left = 440
            Top = 40
            Caption = '天'
          end
          object spChangeDate_B: TCheckBox
            Left = 4
            Top = 6
            Width = 104
            Height = 17
            Caption = '變動起始日期'
            TabOrder = 0
            OnClick = spChangeDate_BClick
            OnEnter = seDay_B1Enter
          end
          object seDay_B1: TVxSpinEdit
            Left = 184
            Top = 4
            Width = 50
            Height = 21
            Enabled = False
            MaxValue = 99
            MinValue = -99
            TabOrder = 1
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
          object cboDay_B1: TComboBox
            Left = 238
            Top = 4
            Width = 50
            Height = 21
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '週'
              '月')
            TabOrder = 2
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
          end
          object cboDay_B2: TComboBox
            Left = 292
            Top = 4
            Width = 84
            Height = 21
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '加/減'
              '第一天'
              '最後一天')
            TabOrder = 3
            OnChange = cboDay_B2Change
            OnEnter = seDay_B1Enter
          end
          object seDay_B2: TVxSpinEdit
            Left = 380
            Top = 4
            Width = 56
            Height = 21
            Enabled = False
            MaxValue = 999
            MinValue = -999
            TabOrder = 4
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
          object spChangeDate_E: TCheckBox
            Left = 4
            Top = 38
            Width = 104
            Height = 17
            Caption = '變動截止日期'
            TabOrder = 5
            OnClick = spChangeDate_EClick
            OnEnter = seDay_B1Enter
          end
          object seDay_E1: TVxSpinEdit
            Left = 184
            Top = 36
            Width = 50
            Height = 21
            Enabled = False
            MaxValue = 99
            MinValue = -99
            TabOrder = 6
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
          object cboDay_E1: TComboBox
            Left = 238
            Top = 36
            Width = 50
            Height = 21
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '週'
              '月')
            TabOrder = 7
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
          end
          object cboDay_E2: TComboBox
            Left = 292
            Top = 36
            Width = 84
            Height = 21
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '加/減'
              '第一天'
              '最後一天')
            TabOrder = 8
            OnChange = cboDay_E2Change
            OnEnter = seDay_B1Enter
          end
          object seDay_E2: TVxSpinEdit
            Left = 380
            Top = 36
            Width = 56
            Height = 21
            Enabled = False
            MaxValue = 999
            MinValue = -999
            TabOrder = 9
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
        end
        object pnEdit: TPanel
          Left = 8
          Top = 44
          Width = 494
          Height = 70
          BevelOuter = bvNone
          TabOrder = 2
          Visible = False
          object lblRunDay: TLabel
            Left = 110
            Top = 8
            Caption = '=預定執行日'
          end
          object lblDays: TLabel
            Left = 440
            Top = 8
            Caption = '天'
          end
          object edChangeDate: TCheckBox
            Left = 4
            Top = 6
            Width = 104
            Height = 17
            Caption = '變動日期'
            TabOrder = 0
            OnClick = edChangeDateClick
            OnEnter = seDay1Enter
          end
          object seDay1: TVxSpinEdit
            Left = 184
            Top = 4
            Width = 50
            Height = 21
            Enabled = False
            MaxValue = 99
            MinValue = -99
            TabOrder = 1
            OnChange = seDay1Change
            OnEnter = seDay1Enter
            OnExit = seDay_B1Exit
          end
          object cboDay1: TComboBox
            Left = 238
            Top = 4
            Width = 50
            Height = 21
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '週'
              '月')
            TabOrder = 2
            OnChange = seDay1Change
            OnEnter = seDay1Enter
          end
          object cboDay2: TComboBox
            Left = 292
            Top = 4
            Width = 84
            Height = 21
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '加/減'
              '第一天'
              '最後一天')
            TabOrder = 3
            OnChange = cboDay2Change
            OnEnter = seDay1Enter
          end
          object seDay2: TVxSpinEdit
            Left = 380
            Top = 4
            Width = 56
            Height = 21
            Enabled = False
            MaxValue = 999
            MinValue = -999
            TabOrder = 4
            OnChange = seDay1Change
            OnEnter = seDay1Enter
            OnExit = seDay_B1Exit
          end
        end
      end
    end
  end
  inherited Panel1: TPanel
    inherited USERBTN01: TBitBtn
      Left = 84
    end
    inherited USERBTN02: TBitBtn
      Left = 84
    end
    object btnPeriod: TSpeedButton
      Left = 8
      Top = 9
      Width = 60
      Height = 25
      AllowAllUp = True
      GroupIndex = 1
      Caption = '週期性'
      Hint = '週期性工作設定'
      OnClick = btnPeriodClick
    end
    object btnSpd: TSpeedButton
      Left = 401
      Top = 9
      Width = 11
      Height = 25
      Caption = '▼'
      OnClick = btnSpdClick
    end
    object btnOK02: TBitBtn
      Left = 240
      Top = 9
      Width = 75
      Height = 25
      Caption = '確定'
      TabOrder = 2
      Visible = False
    end
  end
  object pmOKExit: TPopupMenu
    object miOKExit: TMenuItem
      Caption = '處理後直接退出作業(&C)'
      OnClick = miOKExitClick
    end
    object miOKNoExit: TMenuItem
      Caption = '處理後並不退出作業(&B)'
      OnClick = miOKNoExitClick
    end
  end
end
