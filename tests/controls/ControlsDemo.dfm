object frmControlsDemo: TfrmControlsDemo
  Left = 0
  Top = 0
  Width = 520
  Height = 420
  Caption = '控件演示'
  Font.Height = -12
  object sp02: TSelectPanel
    Left = 8
    Top = 8
    Width = 353
    Height = 45
    Caption = '选择科目编号'
    Style = sp_UserChoice
    UserChoice = False
    ValueType = vt_Number
    CanOpenWin = False
    GlyphIndex = 84
    CheckDuplicate = cd_CaseInsensitive
    BeginWords.Strings = (
      '从'
      '自')
    OnExit = sp02Exit
    TabOrder = 0
  end
  object ed06: TVxEdit
    Left = 100
    Top = 120
    Width = 63
    Height = 21
    TabOrder = 1
  end
  object F2Button1: TF2Button
    Left = 0
    Top = 0
    Width = 23
    Height = 23
    Hint = '币种信息查询'
    F2Control = ed06
    GlyphIndex = 44
    Gap = 2
  end
  object lbl06: TDBLabel
    Left = 0
    Top = 0
    Caption = '币种'
    FocusControl = ed06
  end
  object chk07: TBitCheckBox
    Left = 8
    Top = 160
    Width = 150
    Height = 17
    Caption = '打印外币金额'
    Checked = True
    TabOrder = 2
  end
  object rdoQueue: TVxRadioButton
    Left = 8
    Top = 190
    Width = 113
    Height = 17
    Caption = '放入工作队列'
    Checked = True
    TabOrder = 3
  end
  object grpCycle: TVxRadioGroup
    Left = 200
    Top = 160
    Width = 210
    Height = 105
    Caption = '周期'
    Columns = 2
    ItemIndex = 1
    Items.Strings = (
      '日'
      '周'
      '月')
    TabOrder = 4
  end
  object pgOption: TExtPageControl
    Left = 8
    Top = 280
    Width = 300
    Height = 100
    TabOrder = 5
    object tsOption1: TTabSheet
      Caption = '基本选项'
    end
    object tsOption2: TTabSheet
      Caption = '系统选项'
    end
  end
  object sePeriodHour: TVxSpinEdit
    Left = 320
    Top = 300
    Width = 50
    Height = 21
    MaxValue = 23
    TabOrder = 6
  end
end
