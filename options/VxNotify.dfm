inherited frmNotify: TfrmNotify
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = '被通知人'
  Width = 520
  Height = 262
  KeyPreview = True
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  object grReceive: TStringAlignGrid
    Left = 8
    Top = 8
    Width = 496
    Height = 180
    ColCount = 8
    RowCount = 2
    FixedCols = 0
    FixedRows = 1
    DefaultRowHeight = 20
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing, goAlwaysShowEditor]
    ColWidths = (47 50 80 133 68 33 32 32)
    Cells = (0 0 '收件人' 1 0 '姓名' 2 0 '手机号码' 3 0 '邮箱地址' 4 0 '类型' 5 0 '消息' 6 0 '短信' 7 0 '邮件')
    ShowHint = True
    TabOrder = 0
    OnEditButtonClick = grReceiveEditButtonClick
    OnKeyDown = grReceiveKeyDown
    OnShowHintCell = grReceiveShowHintCell
  end
  object BitBtn1: TBitBtn
    Left = 340
    Top = 198
    Width = 75
    Height = 25
    Caption = '确定'
    Default = True
    TabOrder = 1
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 428
    Top = 198
    Width = 75
    Height = 25
    Cancel = True
    Caption = '取消'
    ModalResult = 2
    TabOrder = 2
  end
end
