object frmFakeWindow: TfrmFakeWindow
  Left = 100
  Top = 80
  Width = 320
  Height = 220
  Caption = '演示窗口'
  Font.Height = -13
  Font.Name = '宋体'
  KeyPreview = True
  OnClose = FormClose
  OnKeyDown = FormKeyDown
  PixelsPerInch = 96
  TextHeight = 13
  object pgMain: TPageControl
    Left = 0
    Top = 0
    Width = 312
    Height = 150
    ActivePage = tsFirst
    Align = alTop
    TabOrder = 0
    OnChange = pgMainChange
    object tsFirst: TTabSheet
      Caption = 'First'
      object edName: TEdit
        Left = 8
        Top = 8
        Width = 120
        Height = 21
        TabOrder = 0
      end
      object chkFlag: TCheckBox
        Left = 8
        Top = 40
        Width = 120
        Height = 17
        Caption = 'Flag'
        TabOrder = 1
        OnClick = chkFlagClick
      end
      object cboKind: TComboBox
        Left = 8
        Top = 64
        Width = 120
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Alpha'
          'Beta')
        TabOrder = 2
      end
    end
    object tsSecond: TTabSheet
      Caption = 'Second'
      object lblPage: TLabel
        Left = 8
        Top = 8
        Caption = 'none'
      end
    end
  end
  object btnOk: TButton
    Left = 136
    Top = 160
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 1
    OnClick = btnOkClick
  end
  object btnCancel: TButton
    Left = 224
    Top = 160
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 2
    OnClick = btnCancelClick
  end
end
