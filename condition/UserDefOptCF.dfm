inherited frmUserDefOpt: TfrmUserDefOpt
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = '使用者自訂條件'
  Width = 350
  Height = 235
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Name = '細明體'
  Position = poDesktopCenter
  OnCreate = FormCreate
  OnShow = FormShow
  object UserLbl01: TLabel
    Left = 16
    Top = 16
    Caption = '自訂代號'
    FocusControl = UserCbo01
  end
  object UserCbo01: TComboBox
    Left = 88
    Top = 12
    Width = 180
    Height = 21
    Style = csDropDownList
    TabOrder = 0
    OnChange = UserCbo01Change
  end
  object UserGrp01: TGroupBox
    Left = 8
    Top = 44
    Width = 326
    Height = 108
    Caption = '請輸入'
    TabOrder = 1
    object UserLbl02: TLabel
      Left = 8
      Top = 24
      Caption = '自訂代號'
      FocusControl = Usered01
    end
    object Usered01: TEdit
      Left = 80
      Top = 20
      Width = 180
      Height = 21
      MaxLength = 20
      TabOrder = 0
    end
    object UserLbl03: TLabel
      Left = 8
      Top = 52
      Caption = '自訂名稱'
      FocusControl = Usered02
    end
    object Usered02: TEdit
      Left = 80
      Top = 48
      Width = 230
      Height = 21
      MaxLength = 30
      TabOrder = 1
    end
    object UserChk01: TBitCheckBox
      Left = 80
      Top = 78
      Width = 80
      Height = 17
      Caption = '共用'
      TabOrder = 2
    end
  end
  object UserbtnOk: TBitBtn
    Left = 168
    Top = 164
    Width = 75
    Height = 25
    Caption = '確定'
    TabOrder = 2
    OnClick = UserbtnOkClick
  end
  object UserbtnCancel: TBitBtn
    Left = 256
    Top = 164
    Width = 75
    Height = 25
    Cancel = True
    Caption = '取消'
    TabOrder = 3
    OnClick = UserbtnCancelClick
  end
end
