inherited frmGeneCondition: TfrmGeneCondition
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = '条件方案'
  Width = 500
  Height = 240
  KeyPreview = True
  Position = poOwnerFormCenter
  OnCreate = FormCreate
  OnKeyPress = FormKeyPress
  object lblConName: TLabel
    Left = 8
    Top = 14
    Caption = '         方案名'
    FocusControl = edConName
  end
  object edConName: TEdit
    Left = 96
    Top = 10
    Width = 160
    Height = 21
    Color = 11534335
    MaxLength = 20
    TabOrder = 0
  end
  object gbDateFields: TGroupBox
    Left = 8
    Top = 40
    Width = 476
    Height = 120
    Caption = '日期字段'
    TabOrder = 1
    object lblDateCondition: TLabel
      Left = 8
      Top = 22
      Caption = '      条件'
      FocusControl = cbodatecondition
    end
    object cbodatecondition: TComboBox
      Left = 88
      Top = 18
      Width = 200
      Height = 21
      Style = csDropDownList
      TabOrder = 0
      OnChange = cbodateconditionChange
    end
    object pnSp: TPanel
      Left = 8
      Top = 44
      Width = 460
      Height = 70
      BevelOuter = bvNone
      TabOrder = 1
      object spDate_B: TCheckBox
        Left = 4
        Top = 6
        Width = 80
        Height = 17
        Caption = '起始日期'
        TabOrder = 0
        OnClick = spDate_BClick
        OnEnter = seSetDay_B1Enter
      end
      object lblRunDay_B: TLabel
        Left = 86
        Top = 8
        Caption = '        =预定运行日'
      end
      object seSetDay_B1: TVxSpinEdit
        Left = 184
        Top = 4
        Width = 50
        Height = 21
        Enabled = False
        MaxValue = 99
        MinValue = -99
        TabOrder = 1
        OnChange = seSetDay_B1Change
        OnEnter = seSetDay_B1Enter
        OnExit = seSetDay_B1Exit
      end
      object cboSetDay_B1: TComboBox
        Left = 238
        Top = 4
        Width = 50
        Height = 21
        Style = csDropDownList
        Enabled = False
        Items.Strings = (
          '周'
          '月')
        TabOrder = 2
        OnChange = seSetDay_B1Change
        OnEnter = seSetDay_B1Enter
      end
      object cboSetDay_B2: TComboBox
        Left = 292
        Top = 4
        Width = 84
        Height = 21
        Style = csDropDownList
        Enabled = False
        Items.Strings = (
          '加/减'
          '第一天'
          '最后一天')
        TabOrder = 3
        OnChange = cboSetDay_B2Change
        OnEnter = seSetDay_B1Enter
      end
      object seSetDay_B2: TVxSpinEdit
        Left = 380
        Top = 4
        Width = 56
        Height = 21
        Enabled = False
        MaxValue = 999
        MinValue = -999
        TabOrder = 4
        OnChange = seSetDay_B1Change
        OnEnter = seSetDay_B1Enter
        OnExit = seSetDay_B1Exit
      end
      object lblDays_B: TLabel
        Left = 440
        Top = 8
        Caption = '天'
      end
      object spDate_E: TCheckBox
        Left = 4
        Top = 38
        Width = 80
        Height = 17
        Caption = '截止日期'
        TabOrder = 5
        OnClick = spDate_EClick
        OnEnter = seSetDay_B1Enter
      end
      object lblRunDay_E: TLabel
        Left = 86
        Top = 40
        Caption = '        =预定运行日'
      end
      object seSetDay_E1: TVxSpinEdit
        Left = 184
        Top = 36
        Width = 50
        Height = 21
        Enabled = False
        MaxValue = 99
        MinValue = -99
        TabOrder = 6
        OnChange = seSetDay_B1Change
        OnEnter = seSetDay_B1Enter
        OnExit = seSetDay_B1Exit
      end
      object cboSetDay_E1: TComboBox
        Left = 238
        Top = 36
        Width = 50
        Height = 21
        Style = csDropDownList
        Enabled = False
        Items.Strings = (
          '周'
          '月')
        TabOrder = 7
        OnChange = seSetDay_B1Change
        OnEnter = seSetDay_B1Enter
      end
      object cboSetDay_E2: TComboBox
        Left = 292
        Top = 36
        Width = 84
        Height = 21
        Style = csDropDownList
        Enabled = False
        Items.Strings = (
          '加/减'
          '第一天'
          '最后一天')
        TabOrder = 8
        OnChange = cboSetDay_E2Change
        OnEnter = seSetDay_B1Enter
      end
      object seSetDay_E2: TVxSpinEdit
        Left = 380
        Top = 36
        Width = 56
        Height = 21
        Enabled = False
        MaxValue = 999
        MinValue = -999
        TabOrder = 9
        OnChange = seSetDay_B1Change
        OnEnter = seSetDay_B1Enter
        OnExit = seSetDay_B1Exit
      end
      object lblDays_E: TLabel
        Left = 440
        Top = 40
        Caption = '天'
      end
    end
    object pnEdit: TPanel
      Left = 8
      Top = 44
      Width = 460
      Height = 70
      BevelOuter = bvNone
      TabOrder = 2
      Visible = False
      object edSetDate: TCheckBox
        Left = 4
        Top = 6
        Width = 80
        Height = 17
        Caption = '变动日期'
        TabOrder = 0
        OnClick = edSetDateClick
        OnEnter = seSetDay1Enter
      end
      object lblRunDay: TLabel
        Left = 86
        Top = 8
        Caption = '=预定运行日'
      end
      object seSetDay1: TVxSpinEdit
        Left = 184
        Top = 4
        Width = 50
        Height = 21
        Enabled = False
        MaxValue = 99
        MinValue = -99
        TabOrder = 1
        OnChange = seSetDay1Change
        OnEnter = seSetDay1Enter
        OnExit = seSetDay1Exit
      end
      object cboSetDay1: TComboBox
        Left = 238
        Top = 4
        Width = 50
        Height = 21
        Style = csDropDownList
        Enabled = False
        Items.Strings = (
          '周'
          '月')
        TabOrder = 2
        OnChange = cboSetDay1Change
        OnEnter = seSetDay1Enter
      end
      object cboSetDay2: TComboBox
        Left = 292
        Top = 4
        Width = 84
        Height = 21
        Style = csDropDownList
        Enabled = False
        Items.Strings = (
          '加/减'
          '第一天'
          '最后一天')
        TabOrder = 3
        OnChange = cboSetDay2Change
        OnEnter = seSetDay1Enter
      end
      object seSetDay2: TVxSpinEdit
        Left = 380
        Top = 4
        Width = 56
        Height = 21
        Enabled = False
        MaxValue = 999
        MinValue = -999
        TabOrder = 4
        OnChange = seSetDay1Change
        OnEnter = seSetDay1Enter
        OnExit = seSetDay1Exit
      end
      object lblDays: TLabel
        Left = 440
        Top = 8
        Caption = '天'
      end
    end
  end
  object btnOk: TBitBtn
    Left = 316
    Top = 172
    Width = 75
    Height = 25
    Caption = '确定'
    TabOrder = 2
    OnClick = btnOkClick
  end
  object btnCancel: TBitBtn
    Left = 400
    Top = 172
    Width = 75
    Height = 25
    Cancel = True
    Caption = '取消'
    ModalResult = 2
    TabOrder = 3
  end
end
